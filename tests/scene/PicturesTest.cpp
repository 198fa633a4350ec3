/*
 * Renders small scenes and judges them by single pixels, draw counts or the brightness of the
 * ground. Each test writes its meshes, materials and textures as in-memory assets, opens the scene
 * through Lua, and then reads the screen back in C++. Frames have to be run between a change and
 * the reading, since the pixels come from what was last drawn.
 */
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::Near;
using Testing::ScreenPixel;

// Stacks the same scene helpers as SceneFixture on a base that renders, so that open(), SceneOf()
// and PlayLua() work here too.
class PicturesTest
    : public Testing::WithScenes<Testing::WithWorld<Testing::WithLua<Testing::WithAssets<Testing::RenderFixture>>>> {
public:
    // Fixes the size that the pixel coordinates rely on: (240, 135) is the centre of 480 by 270.
    PicturesTest() { Screen::SetResolution(480, 270); }

    // The pieces are pasted into JSON as they are. keys must hold at least one pair and no
    // trailing comma, while components, if given, must begin with a comma.
    static std::string Shape(const std::string& mesh, const std::string& material, const std::string& keys,
                             const std::string& components = "") {
        return "{" + keys + R"(, "components": {"MeshFilter": {"sharedMesh": ")" + mesh +
               R"(.mesh"}, "MeshRenderer": {"sharedMaterials": [")" + material + R"(.mat"]})" + components + "}}";
    }

    // Builds the string from a range because PNG data contains zero bytes, which would end a C
    // string early.
    static std::string Png(Color32 color) {
        const Picture picture{.width = 1, .height = 1, .pixels = {color}};
        const Bytes bytes = picture.EncodePng();
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(PicturesTest, TheSceneShadersCompileInEveryVariant) {
    for (const std::string name : {"Building-Full-PBR", "Terrain-Full-PBR", "terrain01", "Cloud Parallax", "Backdrop"})
        EXPECT_NO_THROW(Shader::Find("X_Shader/B_Scene/" + name)->Check()) << name;
}

TEST_F(PicturesTest, AnAdditiveSceneIsLitByItsOwnLightmapAlsoWhenBatched) {
    // Three walls at x = -4, 0 and 4 share one mesh and material; the middle one covers the centre
    // pixel. Both scenes have the same layout, so the colour there tells whose lightmap is used.
    const auto lit = [](const std::string& lightmap) {
        std::string walls;
        for (const char* x : {"-4", "0", "4"})
            walls += (walls.empty() ? "" : ",") + Shape("Cube", "Wall",
                                                        fmt::format(R"("position": [{}, 12, 0], "scale": 3)", x),
                                                        R"(, "RendererLightmapData": {})");
        return SceneOf(R"({"name": "Houses", "children": [{"name": "Static", "children": [)" + walls + "]}]}",
                       R"("SceneLighting": {"lightmaps": [")" + lightmap + R"("]})");
    };
    UseAssets({{"shared/Wall.mat", R"({"shader": "X_Shader/B_Scene/Building-Full-PBR"})"},
               {"townart/Red.png", Png({128, 0, 0, 255})},
               {"town/Town.scene", lit("Red.png")},
               {"caveart/Green.png", Png({0, 128, 0, 255})},
               {"cave/Cave.scene", lit("Green.png")}});
    PlayLua(R"(open("Town.scene"))");
    // A lightmap value of 128 is expected to come out as full 255 on the screen.
    EXPECT_TRUE(Near(ScreenPixel(240, 135), {255, 0, 0, 255}));
    // Town already occupies lightmap slot 0, so Cave's single map moves to slot 1. Without that
    // offset its walls would be lit red.
    PlayLua(R"(assert(open("Cave.scene", 1).lightmapDataIndexOffset == 1))");
    EXPECT_TRUE(Near(ScreenPixel(240, 135), {0, 255, 0, 255}));

    const auto drawsOfAFrame = [&] {
        Step();
        return Graphics::drawCallCount();
    };
    const int apart = drawsOfAFrame();
    RunLua("XScene.activeXScene:InitStaticBatching()");
    // Three separate wall draws become one, which saves two. The pixel is read again because
    // batching must keep the lightmap.
    EXPECT_EQ(drawsOfAFrame(), apart - 2);
    EXPECT_TRUE(Near(ScreenPixel(240, 135), {0, 255, 0, 255}));
}

TEST_F(PicturesTest, AProjectionShowsTheViewFromItsEyeAndRestsWhenFarAway) {
    // The red cube is 3 units in front of the eye at x = 100, far from the pane, so red on the
    // pane can come only from the projected view.
    UseAssets(
        {{"townart/Pane.mat", R"({"shader": "Engine/Unlit"})"},
         {"townart/Red.mat", R"({"shader": "Engine/Unlit", "properties": {"_Color": "#FF0000"}})"},
         {"town/Town.scene", SceneOf(Shape("Quad", "Pane", R"("name": "Pane", "position": [0, 12, -5], "scale": 3)",
                                           R"(, "WorldProjection": {"eyepos": [100, 0, 0], "targetRenderer": "."})") +
                                     "," + Shape("Cube", "Red", R"("name": "Far", "position": [100, 0, 3])"))}});
    const Color32 red(255, 0, 0, 255);
    // The cube is hidden before the pixel is read, and the pane is still red: the earlier picture
    // is kept. Changing textureSize below makes it render anew, now without the cube.
    PlayLua(R"(town = open("Town.scene") frames(2) town:FindObject(nil, "Far"):SetActive(false) frames(2))");
    EXPECT_TRUE(Near(ScreenPixel(240, 135), red));
    PlayLua(R"(town:FindObject(Host.WorldProjection, "Pane").textureSize = 64 frames(2))");
    EXPECT_FALSE(Near(ScreenPixel(240, 135), red));
}

TEST_F(PicturesTest, RainDarkensAndSnowWhitensTheGroundByDayAndNight) {
    // values goes in after a comma and must not begin with one. The emission rates stay below
    // maxParticles: rain has about 700 * 1 = 700 particles alive and snow 170 * 5 = 850, out of
    // 900.
    const auto fall = [](const std::string& values, const std::string& material) {
        return R"({"children": [{"position": [0, 7, 8], "rotation": [90, 0, 0], "components": {
            "ParticleSystem": {"worldSpace": true, "maxParticles": 900, "shape": {"kind": "Box", "size": [20, 14, 1]}, )" +
               values + R"(}, "ParticleRenderer": {"sharedMaterials": [")" + material + R"("]}}}]})";
    };
    UseAssets(
        {{"weather/Rain.mat", R"({"shader": "Engine/Particle", "keywords": ["_SOFT_DOT"],
                    "properties": {"_MainTex_ST": [16, 1, -7.5, 0], "_Color": "#C8D8F0B0"}})"},
         {"weather/Snow.mat", R"({"shader": "Engine/Particle", "keywords": ["_SOFT_DOT"]})"},
         {"weather/cj_xiayu_eff.prefab",
          fall(R"("emissionRate": 700, "lifetime": {"min": 1}, "startSpeed": {"min": 14}, "startSize": {"min": 0.6})",
               "Rain.mat")},
         {"weather/cj_xiaxue_eff.prefab",
          fall(R"("emissionRate": 170, "lifetime": {"min": 5}, "startSpeed": {"min": 2}, "startSize": {"min": 0.12})",
               "Snow.mat")},
         {"townart/Sky.mat", R"({"shader": "Engine/Sky"})"},
         {"townart/Night.mat", R"({"shader": "Engine/Sky", "properties": {"_Tint": "#202848"}})"},
         {"townart/Grass.mat", R"({"shader": "X_Shader/B_Scene/terrain01", "properties": {"_Color": "#508838"}})"},
         {"townart/Brick.mat",
          R"({"shader": "X_Shader/B_Scene/Building-Full-PBR", "properties": {"_Color": "#B06848"}})"},
         {"town/Town.scene",
          SceneOf(R"({"name": "Sun", "rotation": [45, -40, 0], "components": {"Light": {"intensity": 0.8}}},)" +
                      Shape("Cube", "Grass", R"("position": [0, 9.5, 0], "scale": [200, 1, 200])") + "," +
                      Shape("Cube", "Brick", R"("position": [-3, 10.5, -2], "rotation": [0, 30, 0], "scale": 2)") +
                      "," + Shape("Sphere", "Brick", R"("position": [2.5, 11, -3], "scale": 2)"),
                  R"("SceneLighting": {"settings": {"sun": "Sun", "skybox": "Sky.mat"}},
                           "XEnvironmentSetting": {"sunSource": "Sun", "skyboxMaterial": "Sky.mat", "parameter": [
                               {"dayandNightType": "Night", "skyboxMaterial": "Night.mat", "sunIntensity": 0.3, "envColor": "#7078B0"}]})")}});
    // The median, which what falls does not disturb.
    const auto groundRed = [] {
        std::vector<int> reds;
        // Steps of 16 over 480 pixels give 30 samples, and element 15 of the sorted list is taken.
        for (int x = 0; x < 480; x += 16) reds.push_back(ScreenPixel(x, 8).r);
        std::ranges::sort(reds);
        return reds[reds.size() / 2];
    };
    // environment, weather and show are globals so that the later scripts can use them. Kind 0 has
    // no effect object, so the wait is skipped for it; otherwise the loop would never end. The
    // camera is off while the weather builds up and comes back on for the frame that is measured.
    PlayLua(R"(
        Host.QualityManager.SetQuality(4)
        environment = open("Town.scene").environmentSetting
        weather = camera:AddComponent(Host.WeatherManager)
        Engine.SceneObject("Weather"):AddComponent(Host.TemplateLoader).transform:SetParent(camera.transform, false)
        function show(kind, timeOfDay)
            camera.enabled, environment.dayandNightType = true, timeOfDay
            weather:SetWeather(kind)
            weather:ChangeCameraEffect()
            camera.enabled = false
            while kind ~= 0 and not weather.cameraEffect.loadSceneObject do coroutine.yield() end
            Engine.Time.timeScale = 5
            seconds(4.2)
            Engine.Time.timeScale = 1
            seconds(1)
            camera.enabled = true
            frames(1)
        end
    )");
    int dryByDay = 0;
    for (const auto& [timeOfDay, name] : {std::pair(0, "day"), std::pair(1, "night")}) {
        PlayLua(fmt::format("show(0, {})", timeOfDay));
        const int dry = groundRed();
        // In the first pass dryByDay is 0 and the limit is 255, so dry ground must stay below 128,
        // leaving room for snow to double it. In the second pass night must be less than half as
        // bright as day, so day has to come first.
        EXPECT_GT(dryByDay == 0 ? 255 : dryByDay, dry * 2);
        dryByDay = dry;
        PlayLua(fmt::format("show(1, {})", timeOfDay));
        Testing::SaveScreenshot(fmt::format("weather-rain-{}", name));
        EXPECT_LT(groundRed(), dry);
        PlayLua(fmt::format("show(2, {})", timeOfDay));
        Testing::SaveScreenshot(fmt::format("weather-snow-{}", name));
        EXPECT_GT(groundRed(), dry * 2);
    }
}

} // namespace
