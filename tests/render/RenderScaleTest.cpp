// Render scale, blurred captures, screenshots, the cross flare and the layer-keeping bloom camera.

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "render/XShader.h"
#include "render/quality/CameraResolution.h"
#include "render/quality/DiamondCrossFlare.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using Testing::SaveScreenshot;

namespace {

// Provides a scene with a main camera at z = -5, a yellow cube on the default layer and a red ball
// on the Water layer. The two layers let tests tell what a layer mask includes.
class RenderScaleTest : public Testing::WithLua<Testing::RenderFixture> {
protected:
    // The shader flag is raised before the script runs, so effects added later do not wait for the
    // registry. The globals go, camera, canvas, make and image remain available to the later
    // chunks of each test.
    RenderScaleTest() {
        XShader::isInitSuccessful = true;
        RunLua(R"(
            Engine, V, Color = Host.Engine, Host.Engine.Vector3, Host.Engine.Color
            function make(json) return Engine.Templates.FromJson(json):Instantiate() end
            go = make([[{"tag": "MainCamera", "position": [0, 1, -5],
                         "components": {"Camera": {"clearFlags": 1, "backgroundColor": [0, 0, 0.2, 1]}}}]])
            camera = go:GetComponent(Engine.Camera)
            local cube = make('{"position": [0, 1, 0], "components": {"MeshFilter": {"sharedMesh": "Cube.mesh"}}}')
            local material = Engine.Material(Engine.Shader.Find("Engine/Unlit"))
            material.color = Color(1, 0.8, 0.2)
            cube:AddComponent(Engine.MeshRenderer).sharedMaterial = material
            local ball = make('{"position": [1.5, 1, 0], "components": {"MeshFilter": {"sharedMesh": "Sphere.mesh"}}}')
            local red = Engine.Material(Engine.Shader.Find("Engine/Unlit"))
            red.color = Color(0.9, 0.1, 0.1)
            ball:AddComponent(Engine.MeshRenderer).sharedMaterial = red
            ball.layer = Engine.Layers.Find("Water")
            canvas = make('{"components": {"Canvas": {}}}')
            function image(name)
                local object = Engine.SceneObject(name)
                object.transform.parent = canvas.transform
                local whole, V2 = Engine.Vector2(1, 1), Engine.Vector2
                object.transform:SetRect(V2(0, 0), whole, V2(0.5, 0.5), V2(0, 0), V2(0, 0))
                return object:AddComponent(Engine.RawImage)
            end
        )");
    }
};

// The scale is held between 0.1 and 1, which turns 0.05 into 0.1 and 2 into 1. Changes to the
// scale, the image or the screen are picked up on the following frame, hence the Step before each
// check.
TEST_F(RenderScaleTest, TheScaledTextureFollowsTheScaleAndTheScreen) {
    RunLua(R"(
        Engine.Screen.SetResolution(1920, 1080)
        scale = go:AddComponent(Host.CameraResolution)
        for _, case in ipairs({{0.05, 0.1}, {2, 1}, {0.5, 0.5}}) do
            scale.scaleFactor = case[1]
            assert(math.abs(scale.scaleFactor - case[2]) < 1e-6, case[1])
        end
    )");
    Step();
    // Without a raw image nothing happens.
    EXPECT_TRUE(Eval<bool>("scale.renderTexture == nil"));
    RunLua("scale.rawImage = image('Raw')");
    Step();
    RunLua(R"(
        local texture = scale.renderTexture
        assert(texture.width == 960 and texture.height == 540 and texture.name == "CameraResolution.m_RenderTexture")
        assert(camera.targetTexture == texture and scale.rawImage.texture == texture)
        Engine.Screen.SetResolution(1280, 720)
    )");
    Step();
    RunLua(R"(
        assert(scale.renderTexture.width == 640 and scale.renderTexture.height == 360)
        Engine.Screen.SetResolution(1001, 600)
        scale.scaleFactor = 0.75
    )");
    Step();
    // 1001 * 0.75 = 750.75, and sizes round up.
    EXPECT_EQ(Eval<int>("scale.renderTexture.width"), 751);
    SaveScreenshot("render-scale-075");
    RunLua("scale.scaleFactor = 1");
    Step();
    // At full scale no texture is needed, so it is released and the camera draws to the screen
    // again.
    EXPECT_TRUE(Eval<bool>("scale.renderTexture == nil and camera.targetTexture == nil"));
    // Single-precision products: a double would give 257 and 193.
    EXPECT_EQ(CameraResolution::ScaledSize(0.2f, 1280), 256);
    // Because of the rounding up, a product only slightly above a whole number would already cost
    // one more pixel. 0.2 as a float is a little more than 0.2, and the single-precision product
    // brings it back to exactly 256.
    EXPECT_EQ(CameraResolution::ScaledSize(0.1f, 1920), 192);
    // 0.0001 * 1920 is 0.192, which still gives a size of one pixel.
    EXPECT_EQ(CameraResolution::ScaledSize(0.0001f, 1920), 1);
}

// DoRenderBlur is called while no CameraResolution exists; it logs a message and the test goes on.
// Adding the dynamic component is enough to allow dynamic resolution on the camera. The scale is
// read after a frame, and a request of 1.5 is held at 1.
TEST_F(RenderScaleTest, DynamicResolutionScalesTheEngineBuffersWithinOne) {
    RunLua(R"(
        Host.CameraResolution.DoRenderBlur(camera)
        dynamic = go:AddComponent(Host.CameraDynamicResolution)
        assert(camera.allowDynamicResolution)
        dynamic:SetResolution(0.5)
    )");
    EXPECT_TRUE(std::ranges::any_of(log(), [](const LogLine& line) {
        return line.text.find("No any cameraResolution instance!") != std::string::npos;
    }));
    Step();
    EXPECT_FLOAT_EQ(Eval<float>("Engine.QualitySettings.dynamicResolutionScale"), 0.5f);
    RunLua("dynamic:SetResolution(1.5)");
    Step();
    EXPECT_FLOAT_EQ(Eval<float>("Engine.QualitySettings.dynamicResolutionScale"), 1);
}

// While a capture is shown, the camera is switched off and the blur image displays the stored
// texture. Screenshots are delivered to a handler some frames after they are requested.
TEST_F(RenderScaleTest, ACaptureBlursTheWorldBehindAWindowAndScreenshotsReachTheirHandlers) {
    RunLua(R"(
        capture = go:AddComponent(Host.CameraResolution)
        capture.blurImage = image("Blur")
        capture.isCapture = true
    )");
    Step();
    RunLua(R"(
        local texture = capture.blurRenderTexture
        assert(texture.width == 256 and texture.height == 144, texture.width)
        assert(capture.blurImage.texture == texture and capture.blurImage.enabled and not camera.enabled)
    )");
    Step(2);
    SaveScreenshot("capture-behind-window");
    // The first handler asks for another screenshot while it is being called. That request must
    // not be lost when the first one is cleared away, so both names are expected, in this order.
    RunLua(R"(
        capture.isCapture = false
        heard = {}
        capture:PrepareCaptureScreen(function()
            table.insert(heard, "first")
            capture:PrepareCaptureScreen(function() table.insert(heard, "second") end)
        end)
    )");
    // Long enough for both screenshots, of which the second is not requested until the first
    // arrives.
    StepSeconds(1.5);
    // Two textures are let go separately: blurring from the screenshot gives up CaptureScreen, and
    // ClearBlurRenderTexture gives up the blurred result.
    RunLua(R"(
        assert(table.concat(heard, " ") == "first second", table.concat(heard, " "))
        assert(camera.enabled and capture.CaptureScreen ~= nil)
        Host.CameraResolution.DoRenderBlurByCaptureScreenhot()
        assert(capture.CaptureScreen == nil)
        capture:ClearBlurRenderTexture()
        assert(capture.blurRenderTexture == nil)
    )");
}

// A capture turns the camera off, so the component has to remember the earlier state. Both
// starting states are tried: one that simply enabled the camera on destruction would pass the
// first round and fail the second.
TEST_F(RenderScaleTest, DestroyedWhileItCapturesItGivesTheCameraBackAsItFoundIt) {
    for (const bool wasOn : {true, false}) {
        SetGlobal("wasOn", wasOn);
        RunLua(R"(
            camera.enabled = wasOn
            capture = go:AddComponent(Host.CameraResolution)
            capture.isCapture, capture.captureUpdate = true, true
        )");
        Step();
        RunLua(R"(
            assert(capture.blurRenderTexture and not camera.enabled)
            capture:Destroy()
        )");
        Step();
        EXPECT_EQ(Eval<bool>("camera.enabled"), wasOn);
    }
    RunLua("camera.enabled = true");
}

// The light texture is 1/16 of the screen at blur size 1, rounded down: 1080 / 16 = 67.5 gives 67.
// At 0.0625, which is 1/16, it reaches full size, and that is also the lower limit of the blur
// size. Streaks use half the screen.
TEST_F(RenderScaleTest, TheCrossFlareNeedsADeviceAndAMainCamera) {
    EXPECT_EQ(DiamondCrossFlare::LightSize(1920, 1080, 1), std::pair(120, 67));
    EXPECT_EQ(DiamondCrossFlare::LightSize(1920, 1080, 0.0625f), std::pair(1920, 1080));
    EXPECT_EQ(DiamondCrossFlare::StreakSize(1920, 1080), std::pair(960, 540));
    RunLua(R"(
        function flare()
            local effect = go:AddComponent(Host.DiamondCrossFlare)
            effect.m_blurShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossBlur")
            effect.m_cutoffShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossCutoff")
            effect.m_blendShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossBlend")
            effect.m_layerMask, effect.m_blurSize, effect.m_lumCutoff = Engine.Layers.Mask({"Default"}), 0.01, 0.5
            return effect
        end
    )");
    Step(2);
    // This pixel lies beside the cube and is read before the flare exists, to serve as the base
    // for the comparison.
    const Color32 before = Testing::ScreenPixel(560, 360);
    RunLua("shining = flare()");
    Step(2);
    SaveScreenshot("cross-flare");
    // The streaks of the bright cube reach out beside it; the red ball on its own layer has none.
    EXPECT_GT(Testing::ScreenPixel(560, 360).r, before.r + 30);
    // The script asked for a blur size of 0.01; it was raised to the limit of 0.0625.
    EXPECT_TRUE(Eval<bool>("shining.enabled and shining.m_blurSize == 0.0625 and shining.maskCamera ~= nil"));
    // A flare that is off keeps its mask camera from drawing.
    RunLua(R"(
        shining.enabled = false
        assert(not shining.maskCamera.enabled)
        shining.enabled = true
        assert(shining.maskCamera.enabled)
    )");
    RunLua("shining:Destroy()");
    Step(2);
    // The plain picture is taken after the first flare is gone. A flare that lacks its blend
    // shader must then leave each pixel of it unchanged.
    const Picture plain = Testing::ScreenPicture();
    RunLua("dull = flare() dull.m_blendShader = nil");
    Step(2);
    EXPECT_EQ(Testing::ScreenPicture().pixels, plain.pixels);
    RunLua("dull:Destroy()");
    Step();
    // The mask camera is an object of its own, so it has to disappear together with the flare that
    // made it.
    EXPECT_FALSE(Eval<bool>("Engine.SceneObject.Find('BlurMaskCamera') ~= nil"));

    // Support is withdrawn just while the component starts. It disables itself and makes no mask
    // camera, and the return of support does not switch it on again.
    Graphics::set_supportsImageEffects(false);
    RunLua("unsupported = go:AddComponent(Host.DiamondCrossFlare)");
    Step();
    Graphics::set_supportsImageEffects(true);
    // Support is back before the second case, so the orphan is disabled for its own reason: the
    // camera has lost the main camera tag.
    RunLua(R"(
        assert(not unsupported.enabled and unsupported.maskCamera == nil)
        unsupported:Destroy()
        go.tag = "Untagged"
        orphan = go:AddComponent(Host.DiamondCrossFlare)
    )");
    Step();
    EXPECT_TRUE(Eval<bool>("not orphan.enabled and orphan.maskCamera == nil"));
}

// The picture is split between two cameras. The original keeps the layers of the mask and carries
// the effect, while a child camera draws what is left of the former culling mask: Default, Water
// and UI without Default leave Water and UI.
TEST_F(RenderScaleTest, ABloomLayerKeepsOtherLayersOutOfTheEffect) {
    RunLua(R"(
        Host.XOptimizeUtility.CreateCameraUnreal(go).grayScaleAmount = 1
        local kept = go:AddComponent(Host.BloomLayer)
        kept.layer = Engine.Layers.Mask({"Default"})
        camera.cullingMask = Engine.Layers.Mask({"Default", "Water", "UI"})
        remembered = camera.cullingMask
        kept_ = kept
    )");
    Step(2);
    SaveScreenshot("bloom-layer");
    RunLua(R"(
        local second = go.transform:GetChild(0).sceneObject:GetComponent(Engine.Camera)
        assert(go.transform:GetChild(0).sceneObject.name:find("^PPECamera"))
        assert(camera.cullingMask == kept_.layer and second.enabled)
        assert(second.cullingMask == remembered & ~kept_.layer, second.cullingMask)
        go:GetComponent(Host.XImageEffects.CameraUnreal).enabled = false
        secondCamera = second
    )");
    // Turning the effect off ends the split on the next frame: the original camera gets its whole
    // mask back and the child stops drawing.
    Step();
    EXPECT_TRUE(Eval<bool>("camera.cullingMask == remembered and not secondCamera.enabled"));
    // The reverse case: the effect is on but the layer component is off. The split needs both, so
    // the full mask stays.
    RunLua("go:GetComponent(Host.XImageEffects.CameraUnreal).enabled = true kept_.enabled = false");
    Step();
    EXPECT_TRUE(Eval<bool>("camera.cullingMask == remembered and not secondCamera.enabled"));
}

} // namespace
