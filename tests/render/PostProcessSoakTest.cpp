// Cameras dressed with every effect, made and destroyed at random, leave nothing behind.

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "render/XShader.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;

namespace {

constexpr int kRounds = 50;

using PostProcessSoakTest = Testing::WithLua<Testing::WithAssets<Testing::RenderFixture>>;

// Each round builds one dressed camera object, lets it live for a random number of frames and
// destroys it. What stays behind is then sought in four places: the handle map, the asset
// references, the list of cameras and the render textures on loan.
TEST_F(PostProcessSoakTest, FiftyRoundsOfDressedCamerasLeaveNoHandleReferenceHelperOrTemporary) {
    const Bytes png = Picture{.width = 1, .height = 1, .pixels = {{0, 128, 255, 255}}}.EncodePng();
    UseAssets({{"ramps/Cold.png", std::string(png.begin(), png.end())}});
    XShader::isInitSuccessful = true;
    // Both counts are taken before the first round and compared with the counts at the end, so
    // cameras or temporaries that the fixture itself holds do not matter.
    const int camerasBefore = int(Camera::allCameras().size());
    const int loanedBefore = RenderTexture::temporariesOnLoan();
    Random::Seed(18);
    RunLua(R"(
        Engine, Optimize, Volumes = Host.Engine, Host.XOptimizeUtility, Host.PostProcessVolumeUtility
        Engine.Screen.SetResolution(320, 180)
        gone = {}
        function dress()
            local go = Engine.SceneObject("Dressed")
            go:AddComponent(Engine.Camera)
            local layer, handle = Optimize.CreatePostLayer(go)
            for _ = 1, Engine.Random.RangeInt(1, 4) do
                local volume = handle:AddVolume(Engine.Random.value < 0.3 and "key_1" or "", true, 0)
                Volumes.DisplayBloom(volume, 1, 0.5)
                Volumes.DisplayRadialBlur(volume, 0.5, Engine.Random.Range(0.0, 0.2))
                Volumes.DisplayGrayscale(volume, true, 0.1)
            end
            if Engine.Random.value < 0.5 then handle:RemoveVolume("key_1") end
            Optimize.BloomQualityInit(go, false, 2, true)
            Optimize.CreateCameraUnreal(go)
            go:AddComponent(Host.BloomLayer).layer = 1
            local capture = go:AddComponent(Host.CameraResolution)
            capture.isCapture = Engine.Random.value < 0.5
            capture:PrepareCaptureScreen(function() Host.CameraResolution.DoRenderBlurByCaptureScreenhot() end)
            go:AddComponent(Host.XImageEffects.ColorCorrectionRamp)
            local replace = go:AddComponent(Host.CCRampReplace)
            return go, replace
        end
    )");
    for (int round = 0; round < kRounds; ++round) {
        RunLua("go, replace = dress()");
        Step(Random::RangeInt(1, 3));
        // About half of the rounds end with the ramp named: 0.7 * 0.7 = 0.49. In 0.7 * 0.3 = 0.21
        // of them the name is set and cleared again before a frame has passed.
        RunLua(R"(
            replace.assetName = Engine.Random.value < 0.7 and "Cold.png" or ""
            if Engine.Random.value < 0.3 then replace.assetName = "" end
        )");
        // The wait can be zero frames, so an object may be destroyed right after its ramp was
        // named.
        Step(Random::RangeInt(0, 40));
        RunLua("table.insert(gone, go) go:Destroy()");
    }
    Step(40);
    // Looking up a destroyed object drops its entry from the map, so this pass over the kept
    // references has to come before the count is compared with zero.
    RunLua(R"(
        for _, go in ipairs(gone) do assert(Host.PostProcessUtility.TryGetPostProcessHandle(go) == nil) end
        assert(Host.PostProcessUtility.handleMap.Count == 0)
    )");
    // A load still under way could hold a reference, so loads are finished before the references
    // are examined.
    FinishLoads();
    Step(3);
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
    EXPECT_EQ(int(Camera::allCameras().size()), camerasBefore);
    EXPECT_EQ(RenderTexture::temporariesOnLoan(), loanedBefore);
}

} // namespace
