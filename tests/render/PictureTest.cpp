// What shadows, camera overrides, the environment, water and screen effects put on the screen.

#include "engine/render/Picture.h"
#include "engine/render/Camera.h"
#include "render/XShader.h"
#include "render/environment/XEnvironmentSetting.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using Testing::Near;
using Testing::SaveScreenshot;

namespace {

// Adds the channels as ints, so the sum can reach 765 without overflowing a byte. Alpha is left
// out.
int Brightness(Color32 color) {
    return color.r + color.g + color.b;
}

/// A sunlit meadow that receives shadows, seen from the south.
class PictureTest : public Testing::WithLua<Testing::RenderFixture> {
protected:
    // The script leaves its helpers and objects as Lua globals for the tests. The sun points along
    // +x and 45 degrees down, so a point at height h casts its shadow h further along x. In
    // caster() the body is a child of the feet, so moving the feet moves both. The level passed to
    // AddCast picks the kind of shadow: the tests use 2 for a real one and 1 for a blob.
    PictureTest() {
        RunLua(R"(
            Engine, V, Color = Host.Engine, Host.Engine.Vector3, Host.Engine.Color
            Engine.Screen.SetResolution(480, 270)
            Host.XShader.isInitSuccessful = true
            function make(json) return Engine.Templates.FromJson(json):Instantiate() end
            function prop(mesh, color, position, scale)
                local object = make('{"components": {"MeshFilter": {"sharedMesh": "' .. mesh .. '.mesh"}}}')
                local material = Engine.Material(Engine.Shader.Find("X_Shader/B_Scene/Light BlinnPhong RSKY Weather"))
                material.color = color
                local renderer = object:AddComponent(Engine.MeshRenderer)
                renderer.sharedMaterial = material
                object.transform.position, object.transform.localScale = position, scale or V.one
                return renderer
            end
            function caster(id, x, level)
                local body = prop("Capsule", Color(0.9, 0.3, 0.2), V(x, 1, 0))
                local feet = Engine.SceneObject("Feet").transform
                feet.position = V(x, 0, 0)
                body.transform.parent = feet
                Host.XProjShadow.scene:AddCast(id, body, level, feet)
                return feet, body
            end
            camera = make([[{"tag": "MainCamera", "position": [0, 6, -9], "rotation": [25, 0, 0],
                             "components": {"Camera": {}}}]]):GetComponent(Engine.Camera)
            sun = make('{"rotation": [45, 90, 0], "components": {"Light": {"intensity": 0.8}}}'):GetComponent(Engine.Light)
            Engine.RenderSettings.skybox = Engine.Material(Engine.Shader.Find("Engine/Sky"))
            ground = prop("Plane", Color(0.4, 0.7, 0.3), V.zero, V(8, 1, 8))
            ground.sceneObject.layer = Engine.Layers.Find("ShadowsReceive")
        )");
    }

    // Projects through whatever the Lua global camera is at that moment, so a test may move the
    // camera and keep using world positions. The point has to be in view and not covered, or the
    // pixel belongs to something else.
    Color32 At(const Vector3& world) {
        const Vector3 point = Eval<Ref<Camera>>("camera")->WorldToScreenPoint(world);
        return Testing::ScreenPixel(int(point.x), int(point.y));
    }
    // Compares with open ground at (0, 0, -3), which a test must keep lit and uncovered. If that
    // pixel sums to 345, a point counts as shaded below 276.
    bool IsShaded(const Vector3& world) { return Brightness(At(world)) < Brightness(At({0, 0, -3})) * 0.8; }
};

// The names come from the environment's own list, so a shader added there is checked without a
// change here. Check is expected to throw when something does not compile.
TEST_F(PictureTest, TheSceneShadersCompileAtEveryLevelAndWithEveryKeyword) {
    for (const std::string& name : XEnvironmentSetting::shadersName())
        EXPECT_NO_THROW(XShader::GetShader(name)->Check());
}

// The hero at x = -5 throws a real shadow along +x, which covers -3.6. The extra has a blob under
// its feet: (4, 0, -0.35) is dark, but 5.4, the same 1.4 along x, stays lit. The gui stage has
// strength 0, and the scene's shadows must not take that over.
TEST_F(PictureTest, RealAndBlobShadowsFollowTheirCasters) {
    RunLua(R"(
        hero, heroBody = caster(1, -5, 2)
        extra = caster(2, 4, 1)
        Host.XProjShadow.scene.centerTransform = hero
        Host.XProjShadow.scene:SetLight(sun)
        -- A stage far away has a texture and a strength of its own.
        Host.XProjShadow.gui:AddCast(1, prop("Cube", Color.white, V(900, 0, 0)), 2, hero)
        Host.XProjShadow.gui.shadowDistance = 2000
        Host.XProjShadow.gui:SetStrength(0)
    )");
    Step(2);
    SaveScreenshot("shadows-before");
    EXPECT_TRUE(IsShaded({-3.6f, 0, 0}));
    EXPECT_TRUE(IsShaded({4, 0, -0.35f}));
    EXPECT_FALSE(IsShaded({5.4f, 0, 0}));

    // Both casters move by their feet, and one step must carry the shadows along. The old spot at
    // -3.6 clears, the hero's shadow now covers -3 + 1.4 = -1.6, and the blob lies around (2, 0,
    // -2).
    RunLua("hero.position, extra.position = V(-3, 0, 3), V(2, 0, -2)");
    Step();
    SaveScreenshot("shadows-after");
    EXPECT_FALSE(IsShaded({-3.6f, 0, 0}));
    EXPECT_TRUE(IsShaded({-1.6f, 0, 3}));
    EXPECT_TRUE(IsShaded({2, 0, -2.35f}));

    // Changing the texture size while running must keep the real shadow, whereas RemoveCast takes
    // the blob away.
    RunLua("Host.XProjShadow.scene.textureSize = 128; Host.XProjShadow.scene:RemoveCast(2)");
    Step();
    EXPECT_TRUE(IsShaded({-1.6f, 0, 3}));
    EXPECT_FALSE(IsShaded({2, 0, -2.45f}));
    // Each entry completes the statement begun below, so it starts with a field name. The order
    // matters, as settings carry over: the second entry restores a usable size while hiding the
    // shadows, and the third shows them again with a centre 31 units from the hero, so that only
    // the distance can explain the missing shadow.
    for (const char* change :
         {"textureSize = 0", "textureSize, shadows.shadowVisible = 64, false",
          "shadowVisible, shadows.centerTransform = true, make('{\"position\": [28, 0, 3]}').transform"}) {
        RunLua(std::string("local shadows = Host.XProjShadow.scene; shadows.") + change);
        Step();
        EXPECT_FALSE(IsShaded({-1.6f, 0, 3})) << change;
    }
    // Capturing puts a body on another layer for a while; afterwards it has to be back on the
    // default one.
    EXPECT_EQ(Eval<int>("heroBody.sceneObject.layer"), 0);
}

// No centerTransform is set. Three steps are taken because a shadow present only after the first
// capture would pass a shorter test.
TEST_F(PictureTest, WithoutACentreRealShadowsLastBeyondTheFirstCapture) {
    RunLua("caster(1, -5, 2); Host.XProjShadow.scene:SetLight(sun)");
    Step(3);
    EXPECT_TRUE(IsShaded({-3.6f, 0, 0}));
}

// The capture looks at the middle of the two bodies, not of their feet: (-20, 1, 0) and (-10, -1,
// -4) give (-15, 0, -2), found 250 along the shadow object's forward. Then a body leaves in three
// ways while it is on the casting layer, and each must put it back on layer 0 at once, not at the
// next capture. Hiding comes last because it stays in force, whereas AddCast at the top of the
// loop makes up for the other two.
TEST_F(PictureTest, TheCaptureIsCentredAtNegativeCoordinatesAndNoCasterStaysOnItsLayer) {
    PlayLua(R"(
        local shadows = Host.XProjShadow.scene
        local first, body = caster(1, -20, 2)
        local second = caster(2, -10, 2)
        second.position, shadows.centerTransform = V(-10, -2, -4), first
        coroutine.yield()
        local center = shadows.transform.position + shadows.transform.forward * 250
        assert(V.Distance(center, V(-15, 0, -2)) < 0.01, tostring(center))

        -- The rig's listener runs between the update and the capture.
        local rig = Host.MMOCamera.CreateCamera()
        rig.Target = first
        for _, leave in ipairs({function() shadows:RemoveCast(1, body) end, function() shadows:Clear() end,
                                function() shadows.shadowVisible = false end}) do
            shadows:AddCast(1, body, 2, first)
            local before, after
            rig.onControllEvent = function()
                before = body.sceneObject.layer
                leave()
                after = body.sceneObject.layer
            end
            coroutine.yield()
            assert(before == Engine.Layers.Find("ShadowsCast") and after == 0)
        end
    )");
}

// The second camera copies the first and carries all the overrides. The script also sets an
// ambient light, an environment colour and a rim colour that would visibly change its picture if
// the overrides failed.
TEST_F(PictureTest, OverridesChangeOnlyTheirOwnCamera) {
    RunLua(R"(
        for z = 0, 30, 6 do prop("Cube", Color(0.9, 0.3, 0.2), V(z / 3 - 4, 1, z), V(2, 2, 2)) end
        Engine.RenderSettings.fog = true
        make('{"components": {"FogSetting": {"fogColor": [0.8, 0.8, 0.9, 1], "fogEndDistance": 25}}}')
        other = make('{"components": {"Camera": {}}}'):GetComponent(Engine.Camera)
        other:CopyFrom(camera)
        other.depth = -1
        for _, kind in ipairs({"CameraNotFog", "CameraNotFlash", "CameraFakeEnvControll", "CameraRendererAmbient"}) do
            other:AddComponent(kind)
        end
        other:AddComponent(Host.CameraGIParameter).ambientLightColor = Color(0.4, 0.4, 0.4)
        Engine.RenderSettings.ambientLight = Color.black
        Engine.Shader.globals:SetColor("_XEnvColor", Color(0.7, 0.7, 1))
        Engine.Shader.globals:SetColor("_GlobalRimColor", Color(0.2, 0, 0))
    )");
    // At depth -1 the other camera draws first and the plain one covers it. Far ground shows pure
    // fog, 0.8 * 255 = 204 and 0.9 * 255 = 230, so the overrides have not leaked into this camera.
    Step();
    SaveScreenshot("fog-plain-camera");
    EXPECT_TRUE(Near(At({-10, 0, 25}), {204, 204, 230, 255}));

    // Now the overriding camera draws last and its picture is the one on screen. The light adds up
    // to 0.4 + 0.8 * 0.707 = 0.966, which turns the ground's red of 102 into 99.
    RunLua("other.depth = 1");
    Step();
    SaveScreenshot("fog-overriding-camera");
    // The ground's colour times 0.4 of ambient light and 0.8 of sun at 45 degrees.
    EXPECT_TRUE(Near(At({0, 0, -3}), {99, 172, 74, 255}, 10));
    // The overrides hold only while their camera draws. The scene's own settings and shader
    // globals must read as before once the frame is over.
    RunLua(R"(
        assert(Engine.RenderSettings.fog and Engine.RenderSettings.ambientLight == Color.black)
        assert(Engine.Shader.globals:GetColor("_GlobalRimColor") == Color(0.2, 0, 0))
    )");
}

TEST_F(PictureTest, AnEnvironmentColourAnimationShowsInItsCameraAndLeavesItsLastColour) {
    RunLua("tint = camera:AddComponent(Host.CameraEnvColor); tint:ToColor(0xFF0000, 0)");
    Step(12);
    EXPECT_NEAR(At({0, 0, -3}).g, 172 * 0.52, 8);
    EXPECT_EQ(Shader::globals()->GetColor("_XEnvColor"), Color::white());
    Step(15);
    EXPECT_EQ(Shader::globals()->GetColor("_XEnvColor"), Color::red());
    EXPECT_FALSE(Eval<bool>("tint.enabled"));
}

class EnvironmentTest : public PictureTest {
protected:
    // Both entries are for night, and the snow entry comes first, so choosing by time of day alone
    // would pick the wrong one. Lua counts from 1, so parameter[2] is the clear night. The night
    // sky is a copy of the material, which keeps the authored exposure untouched. The two steps
    // let the environment take hold before a test reads anything.
    EnvironmentTest() {
        RunLua(R"(
            for x = -6, 6, 4 do prop("Capsule", Color(0.9, 0.3, 0.2), V(x, 2, 4), V(2, 2, 2)) end
            Engine.RenderSettings.fog = true
            local root = make([[{"children": [{"name": "Lamp", "active": false}], "components": {"XEnvironmentSetting": {
                "parameter": [
                    {"dayandNightType": "Night", "weatherType": "SNOW", "lfogEnd": 500},
                    {"dayandNightType": "Night", "sunColor": [0.5, 0.6, 1, 1], "sunIntensity": 0.3, "lfogStart": 5,
                     "lfogEnd": 50, "lfogColor": [0.02, 0.03, 0.1, 1], "envColor": [0.5, 0.5, 0.8, 1],
                     "hfogStart": 0, "hfogEnd": 1.5, "hfogColor": [0.1, 0.1, 0.3, 0.5],
                     "obejctActives": [{"sceneObject": "Lamp", "active": true}]}]}}}]])
            env, lamp, sky = root:GetComponent(Host.XEnvironmentSetting), root.transform:Find("Lamp"), Engine.RenderSettings.skybox
            local nightSky = Engine.Material(sky)
            nightSky:SetFloat("_Exposure", 0.1)
            env.sunSource, env.skyboxMaterial, env.parameter[2].skyboxMaterial = sun, sky, nightSky
        )");
        Step(2);
    }
};

// Each frame keeps 0.94 of the remaining gap, so after ten the sun is at 0.3 + 0.5 * 0.94^10 =
// 0.569, between 0.8 by day and 0.3 by night. The lamp does not fade: it is already on by then.
// Raising weatherFadeSpeed to 50 makes two steps enough for the later changes.
TEST_F(EnvironmentTest, EasesFromDayToNightAndBackToTheAuthoredScene) {
    SaveScreenshot("environment-day");
    const Color32 day = At({0, 0, -3});
    RunLua("assert(Host.XEnvironmentSetting.current == env); env.dayandNightType = 1");
    Step(10);
    SaveScreenshot("environment-dusk");
    const Color32 dusk = At({0, 0, -3});
    EXPECT_NEAR(Eval<float>("sun.intensity"), 0.3 + 0.5 * std::pow(0.94, 10), 1e-3);
    RunLua("assert(lamp.sceneObject.activeSelf); env.weatherFadeSpeed = 50");
    Step(2);
    SaveScreenshot("environment-night");
    EXPECT_LT(dusk.g, day.g - 30);
    EXPECT_LT(At({0, 0, -3}).g, dusk.g - 30);

    // No entry describes type 2, so the scene returns to its authored look. Night is then chosen
    // again, so that destroying the component has something to undo: the sky's exposure, the
    // current instance and the global colour.
    RunLua("env.dayandNightType = 2");
    Step(2);
    EXPECT_TRUE(Near(At({0, 0, -3}), day));
    RunLua("env.dayandNightType = 1");
    Step(2);
    RunLua(R"(
        env:DestroyImmediate()
        assert(sky:GetFloat("_Exposure") == 1 and Host.XEnvironmentSetting.current == nil)
        assert(Engine.Shader.globals:GetColor("_XEnvColor") == Color.white)
    )");
}

// The area's red applies while there is no weather. Once night and snow are chosen, GetCurColor
// returns white, so weather takes precedence over the area.
TEST_F(EnvironmentTest, WeatherFadesInAndOutAndSuspendsAnAreasValues) {
    RunLua(R"(
        env:SetAreaParameter(1, 200, 0, 0, true)
        env:SetAreaColorParameter(true, Color.white, Color.white, Color.red)
        assert(env:GetCurColor() == Color.red)
        env.dayandNightType, env.weatherType = 1, 2
        assert(env:GetCurColor() == Color.white)
    )");
    // The first check catches the fade on its way, at 0.6 after 11 steps. Seven more let the snow
    // whiten the ground.
    Step(11);
    EXPECT_NEAR(Shader::globals()->GetFloat("X_GLOBAL_XWEATHER_FADE"), 0.6, 1e-3);
    Step(7);
    SaveScreenshot("environment-snow");
    EXPECT_GT(At({0, 0, -3}).b, 220);

    // The old weather fades out before the new one starts, so the snow keyword survives three
    // steps and is exchanged for wetness on the fourth. Material quality 0 shows in the ground's
    // shader, which now runs at detail level 100.
    RunLua("env.weatherType, env.materialQuality = 1, 0");
    Step(3);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_WEATHER_SNOW"));
    Step();
    EXPECT_TRUE(Shader::IsKeywordEnabled("_WEATHER_WETNESS") && !Shader::IsKeywordEnabled("_WEATHER_SNOW"));
    EXPECT_EQ(Eval<int>("ground.sharedMaterial.shader.detailLevel"), 100);
}

// The ground at height 0 lies below the fog's start at 1 and therefore takes the full fog colour,
// pure blue. With the component gone, the green of the meadow returns although the global colour
// is still set.
TEST_F(PictureTest, HeightFogLastsAsLongAsItsComponent) {
    Shader::globals()->SetColor("_HFogColor", Color::blue());
    RunLua(R"(fog = make('{"components": {"HighFog": {"start": 1, "end": 2}}}'); assert(Host.HighFog.Insatnce))");
    Step();
    EXPECT_TRUE(Near(At({0, 0, 0}), {0, 0, 255, 255}));
    RunLua("fog:DestroyImmediate()");
    Step();
    EXPECT_GT(At({0, 0, 0}).g, 150);
}

// The red cube stands above the water and its front face is at z = 3, so its mirror image shows
// around (-3, -2, 3). The green cube's top is at -0.5, under the surface, and can be seen only
// through it. Reflection needs level 3 and the view below needs 4. The list ends with 1 to check
// that both also switch off again.
TEST_F(PictureTest, WaterReflectsFromMiddleQualityAndShowsItsBedFromHigh) {
    RunLua(R"(
        camera.transform.position, camera.transform.eulerAngles = V(0, 4, -9), V(15, 0, 0)
        ground.transform.position, ground.sharedMaterial.color = V(0, -3, 0), Color(0.5, 0.45, 0.3)
        prop("Cube", Color(3, 0, 0), V(-3, 2, 4), V(2, 2, 2))
        prop("Cube", Color(0, 3, 0), V(3, -1.5, 0), V(2, 2, 2))
        water = make([[{"layer": "Water", "scale": 8, "components": {"MeshFilter": {"sharedMesh": "Plane.mesh"},
            "MeshRenderer": {"sharedMaterials": ["WaterSurface.mat"]}, "BasicWater": {}, "WaterQuality": {}}}]])
    )");
    const Vector3 mirrored(-3, -2, 3), sunken(3, -0.5f, 0);
    for (const int level : {2, 3, 5, 1}) {
        RunLua(fmt::format("Host.QualityManager.SetQuality({}, true, false)", level));
        Step();
        SaveScreenshot(fmt::format("water-level-{}", level));
        EXPECT_EQ(At(mirrored).r > At(mirrored).b, level >= 3) << level;
        EXPECT_EQ(At(sunken).g > At(sunken).b + 40, level >= 4) << level;
    }
    // The loop ended at level 1, so 5 is set again to have both effects. The mask -2 has every bit
    // set but the lowest, which is the default layer holding the red cube.
    RunLua(R"(
        Host.QualityManager.SetQuality(5, true, false)
        water:GetComponent(Host.BasicWater).reflectLayers = -2
    )");
    Step();
    EXPECT_LT(At(mirrored).r, At(mirrored).b) << "the default layer left out of the reflection";
    EXPECT_GT(At(sunken).g, At(sunken).b + 40) << "but not out of the view below";

    // UIWaterQuality steers a FullWater of its own: level 3 gives a refraction texture 512 wide,
    // read from the renderer's property block after a step. Raising the global level to 4 takes
    // the size to 1024.
    RunLua(R"(
        local stage = water:AddComponent(Host.UIWaterQuality)
        stage.water = water:AddComponent(Host.FullWater)
        stage:SetQuality(3)
    )");
    Step();
    RunLua(R"(
        local block = Engine.MaterialPropertyBlock()
        water:GetComponent(Engine.MeshRenderer):GetPropertyBlock(block)
        assert(block:GetTexture("_RefractionTex").width == 512)
        Host.QualityManager.SetQuality(4, true, false)
        assert(water:GetComponent(Host.FullWater).textureSize == 1024)
    )");
}

// The sample point lies 0.35 beyond the right edge of the red cube, in the plane of its front
// face, so extra red there can only come from the blur. Five frames catch it while it is swollen.
// Switching it off gives the sharp value to compare with, and after a restart 11 frames are enough
// for it to fade back to within 6 of that.
TEST_F(PictureTest, TheBlurSwellsAndFadesAndTheGreyStays) {
    RunLua(R"(
        prop("Cube", Color(3, 0, 0), V(0, 1, 0), V(2, 2, 2))
        trick = camera:AddComponent(Host.CameraTrick)
        trick.parameter, trick.downsample = {{mblurSpeed = 0.1, mblurMaxSize = 12}}, 1
        trick.IsDynamicBlur = true
    )");
    const Vector3 beside(1.35f, 1, -1);
    Step(5);
    SaveScreenshot("blur");
    const int blurred = At(beside).r;
    RunLua("trick.IsDynamicBlur = false");
    Step();
    const int sharp = At(beside).r;
    EXPECT_GT(blurred, sharp + 20);
    RunLua("trick.IsDynamicBlur = true");
    Step(11);
    EXPECT_NEAR(At(beside).r, sharp, 6);

    // The blur component is disabled first so that it cannot mix into the result. Ten frames later
    // the red cube still shows as a dull, faintly red grey, so this effect does not fade by
    // itself.
    RunLua(R"(
        trick.enabled = false
        grey = camera:AddComponent(Host.XImageEffects.CameraUnreal)
        grey.shader = Host.XShader.GetShader("X_Shader/P_PosEffect/PosEffectCameraUnreal")
        camera:AddComponent(Host.CameraUnrealReplace):SetGrayUnreal(true)
    )");
    Step(10);
    EXPECT_TRUE(Near(At({0, 2, 0}), {116, 66, 66, 255}, 12));
}

} // namespace
