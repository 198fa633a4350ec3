// What the post-processing stack and the screen effects put on the screen, and that each leaves the picture as it is
// when its shader is missing.

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Picture.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using Testing::SaveScreenshot;

namespace {

/// A lit floor with a bright cube and a red ball, seen from the front.
class ScreenEffectsTest : public Testing::WithLua<Testing::RenderFixture> {
protected:
    // Marks the shader registry as ready by hand, because no test here starts an XShader component
    // to load one. The script then builds the scene that the tests share.
    ScreenEffectsTest() {
        XShader::isInitSuccessful = true;
        // `prop`, `cameraObject`, `camera`, `cube`, `V` and `Color` are assigned without `local`,
        // so later chunks of a test can reach them. The small screen matters to the limits below:
        // 320 by 180 gives 57,600 pixels for Difference to add up.
        RunLua(R"(
            Engine, V, Color = Host.Engine, Host.Engine.Vector3, Host.Engine.Color
            Optimize, PP, Volumes = Host.XOptimizeUtility, Host.PostProcessUtility, Host.PostProcessVolumeUtility
            Engine.Screen.SetResolution(320, 180)
            function prop(mesh, shader, color, position, scale)
                local object = Engine.Templates.FromJson('{"components": {"MeshFilter": {"sharedMesh": "' .. mesh
                    .. '.mesh"}}}'):Instantiate()
                local material = Engine.Material(Engine.Shader.Find(shader))
                material.color = color
                object:AddComponent(Engine.MeshRenderer).sharedMaterial = material
                object.transform.position, object.transform.localScale = position, scale or V.one
                return object
            end
            local go = Engine.Templates.FromJson([[{"tag": "MainCamera", "position": [0, 2, -6], "rotation": [12, 0, 0],
                "components": {"Camera": {"clearFlags": 1, "backgroundColor": [0.05, 0.05, 0.1, 1]}}}]]):Instantiate()
            cameraObject, camera = go, go:GetComponent(Engine.Camera)
            Engine.Templates.FromJson('{"rotation": [40, 30, 0], "components": {"Light": {"intensity": 0.9}}}'):Instantiate()
            prop("Plane", "Engine/Lit", Color(0.3, 0.35, 0.3), V.zero, V(3, 1, 3))
            cube = prop("Cube", "Engine/Unlit", Color.white, V(-1, 1, 1))
            prop("Sphere", "Engine/Lit", Color(0.9, 0.2, 0.2), V(1.6, 1, 0))
        )");
    }

    // Runs two frames before reading the screen, so a change made by the script just before is
    // drawn first. It also moves time on, which effects that ease by frame will notice.
    Picture Shoot(std::string_view name) {
        Step(2);
        SaveScreenshot(name);
        return Testing::ScreenPicture();
    }
    /// The sum over every channel of every pixel of how far two pictures differ.
    static int64_t Difference(const Picture& a, const Picture& b) {
        // Red, green and blue count and alpha does not: (10, 20, 30) against (13, 18, 30) adds 3 +
        // 2 + 0 = 5. The loop indexes both pictures with a's size, so they must be equally large.
        // A sum of 0 means that these channels agree at every pixel.
        int64_t sum = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            sum += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
                   std::abs(a.pixels[i].b - b.pixels[i].b);
        return sum;
    }
    // Projects a world point and cuts it down to a whole pixel: (100.7, 50.2) on a picture 320
    // wide reads index 50 * 320 + 100 = 16100. The point must be in view, and the camera must
    // still stand where it stood when the picture was taken.
    Color32 At(const Picture& picture, const Vector3& world) {
        const Vector3 point = Eval<Ref<Camera>>("camera")->WorldToScreenPoint(world);
        return picture.pixels[size_t(int(point.y) * picture.width + int(point.x))];
    }
    // Compares neighbouring channels with a leeway of 5, so (100, 105, 110) still counts as grey
    // although its red and blue are 10 apart.
    static bool IsGrey(Color32 color) { return std::abs(color.r - color.g) < 6 && std::abs(color.g - color.b) < 6; }
};

TEST_F(ScreenEffectsTest, TheStackBloomsBlursAndGreysByVolumeAndQuality) {
    // Taken before the camera has a post layer, so it can serve as the baseline for every later
    // comparison in this test.
    const Picture plain = Shoot("stack-none");
    RunLua(R"(
        layer, handle = Optimize.CreatePostLayer(cameraObject)
        volume = handle:AddVolume("", true, 0)
        Volumes.DisplayBloom(volume, 1.5, 0.6)
        Optimize.BloomQualityInit(cameraObject, false, 2, true)
        Host.QualityManager.SetQuality(3)
    )");
    const Picture bloom = Shoot("stack-bloom-middle");
    // Lies 0.7 to the left of the cube's centre, outside the cube. Extra green here therefore
    // comes from light spreading out of the white cube and not from the cube itself.
    const Vector3 besideCube{-1.7f, 1, 1};
    EXPECT_GT(At(bloom, besideCube).g, At(plain, besideCube).g + 8);
    RunLua("Host.QualityManager.SetQuality(2)");
    // The volume still asks for bloom and only the quality level has dropped from 3 to 2, so an
    // exact match shows that the level alone switches bloom off.
    EXPECT_EQ(Difference(Shoot("stack-bloom-low"), plain), 0);

    // Goes back to level 3 first. At level 2 bloom would be absent anyway, and hiding it would
    // prove nothing.
    RunLua(R"(
        Host.QualityManager.SetQuality(3)
        Volumes.HideBloom(volume, true)
        Volumes.DisplayRadialBlur(volume, 1, 0)
        Volumes.TryGetSetting(volume, Host.RadialBlur).blurFactor.value = 0.3
    )");
    EXPECT_GT(Difference(Shoot("stack-radial-blur"), plain), 20000);
    RunLua(R"(
        Volumes.HideRadialBlur(volume, false)
        Volumes.DisplayGrayscale(volume, true, 0.01)
    )");
    const Picture grey = Shoot("stack-greyscale");
    // The point is the centre of the red ball, whose colour is far from grey. The next check
    // confirms that on the plain picture, so this one cannot pass merely because the spot had no
    // colour.
    EXPECT_TRUE(IsGrey(At(grey, {1.6f, 1, 0}))) << int(At(grey, {1.6f, 1, 0}).r);
    EXPECT_FALSE(IsGrey(At(plain, {1.6f, 1, 0})));

    // Resources without the client's shaders pass the picture through, and so does a layer without resources.
    RunLua(R"(
        layer:Init(Host.XPostProcessResources())
        Volumes.DisplayRadialBlur(volume, 1, 0)
    )");
    // Greyscale is still on from the step before and the radial blur has just been shown again, so
    // two active settings have to leave no trace.
    EXPECT_EQ(Difference(Shoot("stack-without-shaders"), plain), 0);
    RunLua("layer.resources = nil");
    EXPECT_EQ(Difference(Shoot("stack-without-resources"), plain), 0);
}

TEST_F(ScreenEffectsTest, EveryEffectChangesThePictureAndPassesItThroughWithoutItsShader) {
    const Picture plain = Shoot("effects-none");
    // Each entry pairs a name with a function that adds one effect and returns it with the name of
    // its shader field. The functions run later, so the effects do not pile up on the camera. The
    // ramp has one row per channel: row 2 inverts red, row 1 squares green (0.5 becomes 0.25) and
    // row 0 keeps blue. The noise runs 0, 5, 2, 7, 4, 1, 6, 3 along x, as 37 leaves 5 when divided
    // by 8, so neighbours differ sharply.
    RunLua(R"(
        ramp = Engine.Texture2D(64, 3)
        for x = 0, 63 do
            local v = x / 63
            ramp:SetPixel(x, 2, Color(1 - v, 0, 0, 1)) ramp:SetPixel(x, 1, Color(0, v * v, 0, 1))
            ramp:SetPixel(x, 0, Color(0, 0, v, 1))
        end
        ramp:Apply()
        noise = Engine.Texture2D(8, 8)
        for x = 0, 7 do for y = 0, 7 do noise:SetPixel(x, y, Color((x * 37 % 8) / 7, (y * 53 % 8) / 7, 0, 1)) end end
        noise:Apply()
        effects = {
            {"fast-bloom", function() local e = Optimize.CreateBloom(cameraObject) e.threshold, e.intensity = 0.5, 2
                return e, "fastBloomShader" end},
            {"lens-flare-bloom", function() local e = Optimize.CreateBloomPlus(cameraObject) e.bloomIntensity = 2
                return e, "brightPassFilterShader" end},
            {"colour-ramp", function() local e = Optimize.CreateCorrectionRamp(cameraObject) e.textureRamp = ramp
                return e, "shader" end},
            {"camera-unreal", function() local e = Optimize.CreateCameraUnreal(cameraObject) e.grayScaleAmount = 1
                return e, "shader" end},
            {"simple-blur", function() local e = cameraObject:AddComponent(Host.SimpleBlurEffect) e.BlurRadius = 3
                return e, "shader" end},
            {"distortion", function() local e = cameraObject:AddComponent(Host.DistortEffect)
                e.NoiseTexture, e.DistortStrength = noise, 0.05 return e, "shader" end},
            {"radial-blur-2", function() local e = cameraObject:AddComponent(Host.RadialBlurEffect2)
                e.lerpFactor, e.blurFactor = 1, 0.3 e:Show(1, -1) return e, "shader" end},
            {"radial-blur", function() local e = cameraObject:AddComponent(Host.XImageEffects.RadialBlurEffect)
                e.radialBlurShader = Host.XShader.GetShader("X_Shader/P_PosEffect/RadialBlur")
                e.lerpFactor, e.blurFactor = 1, 0.3 e:Show(1) return e, "radialBlurShader" end},
        }
    )");
    // The bound is the length of the `effects` table, which Lua counts from 1. An entry added
    // there needs a higher bound here to be run.
    for (int i = 1; i <= 8; ++i) {
        const std::string name = Eval<std::string>(fmt::format("effects[{}][1]", i));
        // Leaves `effect` and `slot` as globals for the next two chunks, since the shader field
        // has a different name on some effects.
        RunLua(fmt::format("effect, slot = effects[{}][2]()", i));
        EXPECT_GT(Difference(Shoot("effect-" + name), plain), 5000) << name;
        RunLua("effect[slot] = nil");
        // The component is still on the camera at this point, so the match shows that it copies
        // the picture unchanged when its shader is gone.
        EXPECT_EQ(Difference(Shoot("effect-" + name + "-without-shader"), plain), 0) << name;
        // The next effect is compared with the same plain picture, so this one must be off the
        // camera first.
        RunLua("effect:Destroy()");
    }
}

TEST_F(ScreenEffectsTest, TheColourRampFollowsItsReplacementAndDepthOfFieldItsFocus) {
    // The two columns run from white to black in all three rows, which turns each channel upside
    // down. `textureRamp` is not set here, so the change has to come from the replacement.
    RunLua(R"(
        ramp = Optimize.CreateCorrectionRamp(cameraObject)
        local inverted = Engine.Texture2D(2, 3)
        for row = 0, 2 do inverted:SetPixel(0, row, Color.white) inverted:SetPixel(1, row, Color.black) end
        inverted:Apply()
        ramp.replaceTextureRamp = inverted
    )");
    const Picture replaced = Shoot("ramp-replaced");
    // The white cube has a red of 255 and should come out near 0; the limit of 60 leaves room for
    // blending between the two columns.
    EXPECT_LT(At(replaced, {-1, 1, 1}).r, 60);
    RunLua("ramp:Destroy()");
    // Taken after the ramp is destroyed, so the baseline for the depth test carries no colour
    // change.
    const Picture plain = Shoot("depth-none");
    // The assertion shows that creating the effect makes the camera write its depth texture
    // without the caller asking. A focal length of 6 is about the distance from the camera at z =
    // -6 to the ball at z = 0.
    RunLua(R"(
        depth = Optimize.CreateDepthOfField(cameraObject)
        depth.focalLength, depth.focalSize, depth.aperture, depth.maxBlurSize = 6, 0.002, 4, 4
        assert(camera.depthTextureMode == Engine.DepthTextureMode.Depth)
    )");
    const Picture near = Shoot("depth-focus-near");
    RunLua("depth.focalLength = 40");
    const Picture far = Shoot("depth-focus-far");
    // Compares the two focused pictures with each other and not with the plain one, which shows
    // that the focal length moves the focus and not just that something is blurred.
    EXPECT_GT(Difference(near, far), 2000);
    RunLua("camera.depthTextureMode = Engine.DepthTextureMode.None");
    EXPECT_EQ(Difference(Shoot("depth-without-depth"), plain), 0);
}

TEST_F(ScreenEffectsTest, RadialBlursEaseFrameByFrameAndSwitchThemselvesOff) {
    Time::set_steppedDelta(0.1);
    RunLua(R"(
        timed = cameraObject:AddComponent(Host.RadialBlurEffect2)
        plain = cameraObject:AddComponent(Host.XImageEffects.RadialBlurEffect)
        timed:Show(0.8, -1)
        plain:Show(0.8)
    )");
    const auto factors = [&] { return std::pair(Eval<float>("timed.lerpFactor"), Eval<float>("plain.lerpFactor")); };
    // With frames of 0.1 seconds the first blur closes a tenth of the gap to 0.8 per frame and the
    // second three tenths. The first goes 0.08, then 0.08 + 0.72 * 0.1 = 0.152; the second goes
    // 0.24, then 0.24 + 0.56 * 0.3 = 0.408.
    const std::pair<float, float> expected[] = {{0.08f, 0.24f}, {0.152f, 0.408f}, {0.2168f, 0.5256f}};
    for (const auto& [timed, plain] : expected) {
        Step();
        EXPECT_NEAR(factors().first, timed, 1e-5);
        EXPECT_NEAR(factors().second, plain, 1e-5);
    }
    RunLua(R"(
        timed.lerpFactor = 0.81
        plain.lerpFactor = 0.81
    )");
    // From 0.81 the easing alone would give 0.809 and 0.807. The exact 0.8 expected next shows
    // that a factor this close to its target snaps onto it.
    Step();
    EXPECT_EQ(factors(), std::pair(0.8f, 0.8f));

    // A timed blur eases back after its time in real seconds; a later untimed one stays.
    RunLua("timed:Show(0.8, 2)");
    // The two seconds have run out by a quarter of a second, so the factor has begun to fall but
    // need not have reached the end.
    StepSeconds(2.25);
    EXPECT_LT(factors().first, 0.8f);
    // The limit of 200 frames keeps a blur that does not switch off from hanging the test; the
    // check after the loop then fails instead.
    for (int i = 0; i < 200 && Eval<bool>("timed.enabled"); ++i) Step();
    EXPECT_FALSE(Eval<bool>("timed.enabled"));
    // The second call has to cancel the two seconds set by the first. Waiting four seconds would
    // show a timer left running.
    RunLua("timed:Show(0.8, 2) timed:Show(0.8, -1)");
    StepSeconds(4);
    EXPECT_NEAR(factors().first, 0.8f, 1e-6);
    RunLua("timed:Hide() plain:Hide()");
    for (int i = 0; i < 200 && Eval<bool>("timed.enabled or plain.enabled"); ++i) Step();
    EXPECT_FALSE(Eval<bool>("timed.enabled or plain.enabled"));
}

TEST_F(ScreenEffectsTest, PackageEffectsSwitchThemselvesOffWhereTheDeviceCannotRunThem) {
    // The support flag is static and outlasts the test, so it is set back below. The check in
    // between is an EXPECT, which lets the test go on to that line even when it fails.
    Graphics::set_supportsImageEffects(false);
    RunLua("bloom = Optimize.CreateBloom(cameraObject)");
    Step(2);
    EXPECT_FALSE(Eval<bool>("bloom.enabled"));
    Graphics::set_supportsImageEffects(true);
    EXPECT_TRUE(std::ranges::any_of(
        log(), [](const LogLine& line) { return line.text.find("XImageEffects.Bloom") != std::string::npos; }));
}

TEST_F(ScreenEffectsTest, AMirrorShowsTheFigureAboveItWhileEnabled) {
    // The mirror lies 0.01 above the floor of the same size, so the floor does not cover it. The
    // material made by `prop` is replaced by the built-in one before the reflection component is
    // added.
    RunLua(R"(
        mirror = prop("Plane", "X_Shader/B_Scene/MirrorReflection", Color.white, V(0, 0.01, 0), V(3, 1, 3))
        mirror:GetComponent(Engine.MeshRenderer).sharedMaterial = Host.Engine.BuiltinResources.Load("MirrorReflection.mat")
        reflection = mirror:AddComponent(Host.MirrorReflection)
    )");
    const Picture on = Shoot("mirror-on");
    // Checked after the frames have run, while the matching check for nil below follows the frames
    // after disabling.
    EXPECT_TRUE(Eval<bool>("reflection.reflectionTexture ~= nil"));
    RunLua("reflection.enabled = false");
    const Picture off = Shoot("mirror-off");
    EXPECT_TRUE(Eval<bool>("reflection.reflectionTexture == nil"));
    // The red ball's reflection shows where its mirror image would be seen.
    const Vector3 belowBall{1.6f, -1, 0};
    // A ball centred at y = 1 over a mirror at 0.01 has its image at 2 * 0.01 - 1 = -0.98, close
    // to the point sampled here.
    EXPECT_GT(At(on, belowBall).r, At(off, belowBall).r + 20) << int(At(on, belowBall).r);
}

} // namespace
