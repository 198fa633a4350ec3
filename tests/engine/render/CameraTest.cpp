/*
 * Checks how cameras convert points, in which order they draw, and how hooks, image effects,
 * replacement shaders and the active scene change their picture. The CameraMaths tests run Lua
 * scripts, and one of them asserts that no graphics context is there. The Cameras tests draw on
 * the stage and compare single pixels. Most of them change one setting, draw again with Next and
 * look at the same point, so their steps build on each other and must keep their order.
 */
#include "engine/render/CameraHook.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/render/Stage.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using Cameras = Stage;
using CameraMaths = LuaFixture;

// Hands the two camera callbacks to functions that a test can swap at any time. Both start out
// empty, so a test sets only those it needs.
class Hook : public CameraHook {
public:
    std::function<void()> before = [] {};
    std::function<void()> after = [] {};

private:
    void OnPreRender() override { before(); }
    void OnPostRender() override { after(); }
};

// Draws the camera's picture through a material of the test's choice.
class Effect : public ImageEffect {
public:
    Ref<Material> material;

private:
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        // A destroyed material makes the effect fail here, before anything is drawn to the
        // destination. The test of failing effects relies on this.
        material->RequireAlive();
        Graphics::Blit(source, destination, material);
    }
};

// Builds an effect from a GLSL expression. In it, c is the colour of the source picture at the
// pixel, so "c.bgra" swaps red and blue. The head is placed among the shader's declarations.
Ref<Effect> AddEffect(const Ref<Camera>& camera, const std::string& colour, const std::string& head = "") {
    const auto effect = camera->AddComponent<Effect>();
    effect->material = Stage::Custom("@property _MainTex texture black\n" + head,
                                     "vec4 c = texture(_MainTex, vUv); fragColor = " + colour + ";");
    return effect;
}

TEST_F(CameraMaths, ConvertsBetweenWorldScreenAndViewport) {
    // At depth 10 a field of view of 90 reaches 10 up and, at 800 by 400, 20 sideways. Turned by
    // 90 degrees, the camera sees (10, 10, -10) at 10 to the right and 5 up, so the screen point
    // is 400 + 200 and 200 + 100. The object's scale of 3 must not count. Rays start on the near
    // plane, 0.3 ahead. CopyFrom has to bring the place along too, since the twin's ray starts
    // from the first camera's position.
    RunLua(R"(
        local E = Host.Engine
        local function near(a, x, y, z) assert(E.Vector3.Distance(a, E.Vector3(x, y, z)) < 0.01, tostring(a)) end
        local object = E.SceneObject("Eye")
        local camera = object:AddComponent(E.Camera)
        assert(E.Camera.main == nil)
        object.tag = "MainCamera"
        assert(E.Camera.main == camera)

        E.Screen.SetResolution(800, 400)
        camera.fieldOfView = 90
        object.transform.position = E.Vector3(0, 5, 0)
        object.transform.eulerAngles = E.Vector3(0, 90, 0)
        object.transform.localScale = E.Vector3(3, 3, 3)
        near(camera:WorldToScreenPoint(E.Vector3(10, 10, -10)), 600, 300, 10)
        near(camera:WorldToViewportPoint(E.Vector3(-4, 5, 0)), 0.5, 0.5, -4)
        near(camera:ScreenToWorldPoint(E.Vector3(600, 300, 10)), 10, 10, -10)
        local ray = camera:ScreenPointToRay(E.Vector3(400, 400, 0))
        near(ray.origin, 0.3, 5.3, 0)
        near(ray.direction, 0.7071, 0.7071, 0)

        camera.orthographic, camera.aspect = true, 1
        near(camera:ViewportToWorldPoint(E.Vector3(1, 0, 2)), 2, 0, -5)
        local twin = E.SceneObject("Twin"):AddComponent(E.Camera)
        twin:CopyFrom(camera)
        near(twin:ViewportPointToRay(E.Vector3(0, 1, 0)).origin, 0.3, 10, 5)
    )");
}

// A camera with a texture comes before all screen cameras, even with depth 2 against -1, so that
// its picture is ready for them. Equal depths keep the order of creation, as screen2 and screen2b
// show.
TEST_F(CameraMaths, TextureCamerasComeFirstThenEachGroupByDepth) {
    RunLua(R"(
        local E = Host.Engine
        local function camera(name, depth, texture)
            local each = E.SceneObject(name):AddComponent(E.Camera)
            each.depth, each.targetTexture = depth, texture
            return each
        end
        local picture = E.RenderTexture(8, 8, 24)
        camera("screen2", 2)
        camera("picture2", 2, picture)
        camera("screen-1", -1)
        camera("picture0", 0, picture)
        camera("screen2b", 2)
        local names = {}
        for _, each in ipairs(E.Camera.allCameras) do names[#names + 1] = each.sceneObject.name end
        assert(table.concat(names, " ") == "picture0 picture2 screen-1 screen2 screen2b", table.concat(names, " "))
    )");
}

// Culling, callbacks and counters must work without a graphics context. The cube in front counts 6
// sides of 2 triangles, which makes 12. Its copy lies behind the camera and adds none.
TEST_F(CameraMaths, EverythingButDrawingRunsWithoutAContext) {
    PlayLua(R"(
        local E = Host.Engine
        local camera = E.SceneObject("Eye"):AddComponent(E.Camera)
        local seen = E.MeshRenderer.CreatePrimitive(E.PrimitiveShape.Cube)
        local unseen = seen:Instantiate()
        seen.transform.position, unseen.transform.position = E.Vector3(0, 0, 5), E.Vector3(0, 0, -5)
        local announced
        E.Camera.onPreRender:Add(function(each) announced = each end)
        coroutine.yield()
        assert(not E.Graphics.isAvailable and announced == camera and E.Graphics.triangleCount == 12)
        assert(seen:GetComponent(E.Renderer).isVisible and not unseen:GetComponent(E.Renderer).isVisible)
        assert(E.Screen.Capture().width == 1280)
    )");
}

TEST_F(Cameras, DrawByDepthWithTheirOwnLayersAndClearing) {
    AddQuad(Unlit(Color::red()));
    // Overlaps the red quad between x 0 and 1 but lies behind it, so depth alone decides which one
    // shows there.
    const auto far = AddQuad(Unlit(Color::green()), {1, 0, 5});
    far->sceneObject()->set_layer(5);
    const auto second = AddCamera();
    camera->cullingMask = 1;
    second->cullingMask = 1 << 5;
    // Clearing only depth keeps the first camera's colours but forgets that red was nearer, so
    // green wins at 0.5 and red stays at -0.5.
    second->clearFlags = CameraClearFlags::Depth;
    EXPECT_TRUE(Near(Next(0.5f), kGreen));
    EXPECT_TRUE(Near(At(-0.5f), kRed));

    // With nothing cleared, the first camera's depth still counts and the nearer red hides green.
    second->clearFlags = CameraClearFlags::Nothing;
    EXPECT_TRUE(Near(Next(0.5f), kRed));
    // Turns the first camera's red into blue. Green stays away at 0.5 because the depth is kept,
    // and at 1.5 it is untouched because the second camera draws after the effect.
    AddEffect(camera, "c.bgra");
    EXPECT_TRUE(Near(Next(0.5f), kBlue)) << "depth outlasts an image effect";
    EXPECT_TRUE(Near(At(1.5f), kGreen));

    // Now the second camera draws first, and the other one clears its green away.
    second->depth = -1;
    EXPECT_TRUE(Near(Next(1.5f), kBlack));
}

TEST_F(Cameras, AHookChangesFogLightAndLayersForItsOwnCameraOnly) {
    const auto quad = AddQuad(Material::defaultLit());
    RenderSettings::set_ambientLight(Color::red());
    RenderSettings::set_fog(true);
    RenderSettings::set_fogColor(Color::blue());
    RenderSettings::set_fogEndDistance(20);

    const auto special = AddCamera();
    special->depth = -1;
    // The quad starts on layer 0, which this camera does not draw. It appears only if the hook
    // moves it to layer 7 before culling.
    special->cullingMask = 1 << 7;
    special->targetTexture = New<RenderTexture>(8, 8, 16);
    const auto hook = special->AddComponent<Hook>();
    const auto set = [quad](bool fog, Color ambient, int layer) {
        RenderSettings::set_fog(fog);
        RenderSettings::set_ambientLight(ambient);
        quad->sceneObject()->set_layer(layer);
    };
    hook->before = [=] { set(false, Color::green(), 7); };
    // Puts back the values set at the start, so the stage's own camera sees the quad on layer 0
    // again, with red light and fog.
    hook->after = [=] { set(true, Color::red(), 0); };

    // Red ambient light at distance 10, half of the fog's end at 20, mixes evenly with blue. The
    // special camera has no fog and sees pure green.
    EXPECT_TRUE(Near(Next(), {128, 0, 128}));
    EXPECT_TRUE(Near(special->targetTexture->ReadPicture().At(4, 4), kGreen));
}

TEST_F(Cameras, HooksRunInOrderAndMayRenderOrDestroyCameras) {
    std::string order;
    // Writes a capital E for the stage's camera and a small e for any other.
    Camera::onPreRender = [&](const Ref<Camera>& each) { order += each == camera ? "E" : "e"; };
    const auto helper = AddCamera();
    // Disabled, so it draws only when the outer hook calls Render. It sees no layers and just
    // fills its texture with green, which the quad then shows in the same frame.
    helper->set_enabled(false);
    helper->backgroundColor = Color::green();
    helper->cullingMask = 0;
    helper->targetTexture = New<RenderTexture>(4, 4, 0, RenderTextureFormat::RGB565);
    const auto mirror = Unlit(Color::white());
    mirror->set_mainTexture(helper->targetTexture);
    AddQuad(mirror);

    const auto outer = camera->AddComponent<Hook>();
    const auto inner = camera->AddComponent<Hook>();
    outer->before = [&] { order += "(", helper->Render(); };
    outer->after = [&] { order += ")"; };
    // A camera cannot render itself while it is rendering. The call is refused with an error and
    // leaves no letter in the order.
    inner->before = [&] { order += "[", camera->Render(); };
    inner->after = [&] { order += "]"; };
    EXPECT_TRUE(Near(Next(), kGreen));
    // Hooks run in order before the camera draws and in reverse afterwards, like nested brackets.
    // The small e is the helper, drawn inside the outer hook.
    EXPECT_EQ(order, "E(e[])");
    EXPECT_TRUE(TakeError("already rendering"));

    // The camera destroys itself in the middle of its own rendering, which has to end quietly with
    // an empty picture.
    inner->before = [&] { camera->sceneObject()->DestroyImmediate(); };
    EXPECT_TRUE(Near(Next(), kBlack));
    // The callback is shared by all cameras and holds a reference to the local string, so it must
    // go before the test ends.
    Camera::onPreRender = nullptr;
}

TEST_F(Cameras, ImageEffectsChainAndAFailingOnePassesThePictureOn) {
    AddQuad(Unlit(Color::red()), {0, 2, 0});
    const auto first = AddEffect(camera, "c.brga");
    const auto second = AddEffect(camera, "c * 0.5");
    // The first effect moves red into green and the second halves it: 255, then 128. The quad sits
    // at the top only, so a picture turned over on the way would show at the bottom.
    EXPECT_TRUE(Near(Next(0, 2), {0, 128, 0}));
    EXPECT_TRUE(Near(At(0, -2), kBlack));
    // The failing effect hands its source on unchanged, so the second one halves plain red.
    first->material->DestroyImmediate();
    EXPECT_TRUE(Near(Next(0, 2), {128, 0, 0}));
    EXPECT_TRUE(TakeError("OnRenderImage"));
    first->set_enabled(false);
    second->set_enabled(false);
    EXPECT_TRUE(Near(Next(0, 2), kRed));
}

TEST_F(Cameras, ImageEffectsCanHaveDepthAndColoursBeyondOne) {
    AddQuad(Unlit(Color(3, 0, 0)));
    camera->orthographic = false;
    camera->allowHDR = true;
    camera->depthTextureMode = DepthTextureMode::Depth;
    AddEffect(camera, "vec4(c.r / 4.0, EyeDepth(vUv) / 20.0, 0.0, 1.0)", "#include \"depth.glsl\"");
    // The red of 3 is divided by 4, giving 0.75 or 191. Had it been cut to 1, only 64 would be
    // left. The quad lies 10 from the camera, and 10 / 20 gives 128.
    EXPECT_TRUE(Near(Next(), {191, 128, 0}));
    // Multisampled colour and depth must give the effect the same values.
    QualitySettings::antiAliasing = 4;
    EXPECT_TRUE(Near(Next(), {191, 128, 0}));
}

TEST_F(Cameras, MultisamplingSoftensEdgesWhereAllowed) {
    AddQuad(Unlit(Color::white()))->transform()->set_eulerAngles({0, 0, 30});
    // Draws a frame and counts the pixels that are neither nearly black nor nearly white. With a
    // white quad on black, those can only lie on its edges.
    const auto greyPixels = [&] {
        Step();
        return std::ranges::count_if(ScreenPicture().pixels,
                                     [](Color32 pixel) { return pixel.r > 20 && pixel.r < 235; });
    };
    EXPECT_EQ(greyPixels(), 0);
    QualitySettings::antiAliasing = 4;
    EXPECT_GT(greyPixels(), 20);
    // The camera's own switch overrules the quality setting.
    camera->allowMSAA = false;
    EXPECT_EQ(greyPixels(), 0);
    camera->allowDynamicResolution = true;
    // At a quarter of the resolution the picture is stretched to the screen, which blurs the edges
    // far more than multisampling does.
    QualitySettings::dynamicResolutionScale = 0.25f;
    EXPECT_GT(greyPixels(), 100);
}

TEST_F(Cameras, AReplacementShaderDrawsOnlyMatchingTagsWithTheirOwnValues) {
    AddQuad(Unlit(Color::red()), {-2, 0, 0});
    AddQuad(Material::defaultSprite(), {2, 0, 0});
    const auto replacement =
        Custom("@tag RenderType Opaque Cutout\n@property _Color color 0 1 0 1", "fragColor = _Color.bgra;");
    // Only shaders whose RenderType is listed in the replacement's tag are drawn. The red quad
    // matches and lends its own _Color, shown as blue by the swap, while the sprite is left out.
    camera->SetReplacementShader(replacement->shader(), "RenderType");
    EXPECT_TRUE(Near(Next(-2), kBlue));
    EXPECT_TRUE(Near(At(2), kBlack));
    // An empty tag replaces everything. The sprite's pixel is green, the default of the
    // replacement's _Color, which the swap of red and blue leaves alone.
    camera->SetReplacementShader(replacement->shader(), "");
    EXPECT_TRUE(Near(Next(2), kGreen));
    camera->ResetReplacementShader();
    EXPECT_TRUE(Near(Next(2), kWhite));
}

TEST_F(Cameras, MirroredViewsAndObjectsKeepTheirFrontFaces) {
    const auto quad = AddQuad(Unlit(Color::red()), {2, 0, 0});
    // A negative scale turns the winding of the triangles round, so without a correction the front
    // would be culled as a back face.
    quad->transform()->set_localScale({-2, 2, 2});
    EXPECT_TRUE(Near(Next(2), kRed));
    // Mirrors the whole view, so the quad at x 2 now shows at -2. Together with the object's own
    // mirroring, the winding is flipped twice.
    camera->set_worldToCameraMatrix(camera->worldToCameraMatrix() * Matrix4x4::Scale({-1, 1, 1}));
    EXPECT_TRUE(Near(Next(-2), kRed));

    // Keeps only what lies more than 11 in front of the camera.
    camera->set_projectionMatrix(camera->CalculateObliqueMatrix({0, 0, -1, -11}));
    // At z 2 this quad is 12 from the camera and stays, while the nearer red one at distance 10 is
    // cut away.
    AddQuad(Unlit(Color::green()), {2, 0, 2});
    EXPECT_TRUE(Near(Next(-2), kGreen));
}

TEST_F(Cameras, LightAndSkyComeFromTheActiveScene) {
    // The camera and the quad outlive the scenes, so only the lighting differs between the frames.
    camera->sceneObject()->KeepAcrossScenes();
    AddQuad(Material::defaultLit())->sceneObject()->KeepAcrossScenes();
    const auto root = SceneObject::CreateTemplate("Root");
    const auto sun = root->AddComponent<Light>();
    sun->color = Color::red();
    root->transform()->set_eulerAngles({60, 0, 0});
    // A second, strong light on the same object. It must not reach the picture, because the
    // settings name the other one as the sun.
    root->AddComponent<Light>()->intensity = 5;
    const auto lighting = root->AddComponent<SceneLighting>();
    lighting->settings.sun = sun;
    lighting->settings.ambientLight = Color(0, 0.2f, 0);
    lighting->settings.skybox = New<Material>(Shader::Find("Engine/Sky"));
    lighting->settings.skybox->SetColor("_HorizonColor", Color::blue());

    const Ref<Scene> first = Scenes::active();
    const Ref<Scene> scene = Scenes::Open("Meadow", {root}, SceneLoadMode::Additive);
    // The scene is open but not active, so its sky is not drawn yet.
    EXPECT_TRUE(Near(Next(3), kBlack));
    Scenes::set_active(scene);
    // The sun is tilted by 60 degrees and its cosine of 0.5 gives 128 red. The ambient green of
    // 0.2 gives 51.
    EXPECT_TRUE(Near(Next(), {128, 51, 0}));
    EXPECT_TRUE(Near(At(3), kBlue));
    Scenes::Unload(scene);
    // With the scene gone, its sun goes too and the remaining scene's grey ambient light is all
    // that is left.
    EXPECT_TRUE(Near(Next(), {102, 102, 102}));
}

} // namespace
