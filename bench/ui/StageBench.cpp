#include "assets/GopManager.h"
#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarPart.h"
#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/content/Templates.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/RawImage.h"
#include "render/XShader.h"
#include "ui/stage/XGUIAvatar.h"

using namespace Engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmFrames = 30;
/// Most of a timed frame is drawing and reading back the screen, whose time swings with the machine's load; the best of
/// many rounds finds the quiet moments on both sides of a comparison.
constexpr int kFrameRounds = 400;
/// Frames untimed after switching one side of a comparison on and the other off.
constexpr int kFramesToSettle = 3;
constexpr const char* kScene = "bench_scene";
constexpr const char* kModel = "bench_model.prefab";

/// A display scene with a camera and a floor, and a model of a few boxes.
constexpr const char* kSceneJson = R"({"components": {"BoundsObject": {"bounds": {"extents": [2, 2, 2]}}},
    "children": [{"name": "Camera", "position": [0, 1, -3.5], "components": {"Camera": {}}},
        {"name": "Floor", "scale": [4, 0.1, 4], "components": {"MeshFilter": {"sharedMesh": "Cube.mesh"},
            "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]})";
constexpr const char* kModelJson = R"({"children": [
    {"position": [0, 1, 0], "components": {"MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}},
    {"position": [0, 2, 0], "scale": 0.5, "components": {"MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]})";

void FinishedFrame() {
    Frame::Step();
    New<Texture2D>(1, 1)->ReadPixels({0, 0, 1, 1}, 0, 0);
}

void Warm() {
    for (int frame = 0; frame < kWarmFrames; ++frame) FinishedFrame();
}

/// Puts `count` copies of the scene and of the model in their pools.
void FillPools(int count) {
    const Ref<SceneObject> scene = Templates::FromJson(kSceneJson), model = Templates::FromJson(kModelJson);
    for (int i = 0; i < count; ++i) {
        GopManager::Instance()->TryGet(GopManager::GUIAvatarScene)->Release(scene->Instantiate(), kScene);
        GopManager::Instance()->TryGet(GopManager::Avatar)->Release(model->Instantiate(), kModel);
    }
}

Ref<BigWorld::XAvatar> Dress(const Ref<BigWorld::XAvatar>& avatar) {
    avatar->AddPart(BigWorld::XAvatar::bodyType)->set_assetName(kModel);
    return avatar;
}

Ref<RawImage> RawPicture(const Ref<Transform>& canvas, float side) {
    const Ref<SceneObject> image = SceneObject::Create("Picture");
    image->transform()->SetParent(canvas);
    image->transform()->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {side, side});
    return image->AddComponent<RawImage>();
}

std::vector<Ref<XGUI::XGUIAvatar>> Stages(int count) {
    FillPools(count);
    std::vector<Ref<XGUI::XGUIAvatar>> stages;
    for (int i = 0; i < count; ++i) {
        stages.push_back(XGUI::XGUIAvatar::Get());
        stages.back()->set_sceneAssetName(std::string(kScene));
        Dress(stages.back()->xAvatar());
    }
    for (int frame = 0; frame < 20; ++frame) Frame::Step();
    for (const auto& stage : stages)
        if (!stage->isSceneLoadComplete || stage->xAvatar()->loadRoutine()) Fail("a stage has not settled");
    return stages;
}

Ref<Camera> WorldCamera() {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->set_position({0, 1, -6});
    return camera;
}

} // namespace

BENCH(HiddenStages) {
    const Window window({.headless = true, .width = kWidth, .height = kHeight});
    XShader::isInitSuccessful = true;
    WorldCamera();
    // The same models standing in the world, behind the camera.
    FillPools(8);
    std::vector<Ref<SceneObject>> standing;
    for (int i = 0; i < 8; ++i) {
        const auto avatar = SceneObject::Create("Standing")->AddComponent<BigWorld::XAvatar>();
        avatar->transform()->set_position({float(i) * 3, 0, -50});
        Dress(avatar);
        standing.push_back(avatar->sceneObject());
    }
    std::vector<Ref<SceneObject>> hidden;
    for (const Ref<XGUI::XGUIAvatar>& stage : Stages(8)) hidden.push_back(stage->sceneObject());
    // The standing models and the hidden stages take turns a frame at a time, the others switched off, each after
    // frames untimed that settle the switch: the machine is sometimes much slower for a while, and rounds that short
    // find its fast spells, which both sides then meet.
    const auto only = [&](bool stages) {
        return [&, stages] {
            for (const Ref<SceneObject>& object : standing) object->SetActive(!stages);
            for (const Ref<SceneObject>& object : hidden) object->SetActive(stages);
            for (int frame = 0; frame < kFramesToSettle; ++frame) FinishedFrame();
        };
    };
    only(true)();
    Warm();
    const std::vector<double> seconds =
        Bench::WallSecondsByTurns({{only(true), &FinishedFrame}, {only(false), &FinishedFrame}}, kFrameRounds);
    for (const Ref<SceneObject>& object : hidden)
        if (object->GetComponentInChildren<BigWorld::XAvatar>()->loadRoutine()) Fail("a stage's model loads again");
    Bench::Compare("a frame with 8 hidden stages holding scenes and models, against those models out of view",
                   seconds[0] * 1e3, seconds[1] * 1e3, "ms", 1.1);
    Frame::Shutdown();
}

BENCH(ShownStage) {
    const Window window({.headless = true, .width = kWidth, .height = kHeight});
    XShader::isInitSuccessful = true;
    const Ref<Transform> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>()->transform();
    const Ref<XGUI::XGUIAvatar> stage = Stages(1).front();
    const Ref<RawImage> shownPicture = RawPicture(canvas, 512);
    stage->set_rawImage(shownPicture);
    stage->set_cameraActive(true);

    // The same camera drawing the same scene into a texture by hand.
    const Ref<Camera> camera = stage->uiCamera();
    const auto texture = New<RenderTexture>(512, 512, 24);
    const Ref<RawImage> handPicture = RawPicture(canvas, 512);
    handPicture->set_texture(texture);
    // The two take turns a frame at a time, each after frames untimed that settle the switch: the machine is sometimes
    // much slower for a while, and rounds that short find its fast spells, which both sides then meet.
    const auto shown = [&] {
        handPicture->sceneObject()->SetActive(false);
        stage->set_rawImage(shownPicture);
        for (int frame = 0; frame < kFramesToSettle; ++frame) FinishedFrame();
    };
    const auto byHand = [&] {
        stage->set_rawImage(nullptr);
        camera->sceneObject()->SetActive(true);
        camera->targetTexture = texture;
        handPicture->sceneObject()->SetActive(true);
        for (int frame = 0; frame < kFramesToSettle; ++frame) FinishedFrame();
    };
    shown();
    Warm();
    const std::vector<double> seconds =
        Bench::WallSecondsByTurns({{shown, &FinishedFrame}, {byHand, &FinishedFrame}}, kFrameRounds);
    Bench::Compare("a frame with one shown 512 x 512 stage, against its camera drawing into a texture by hand",
                   seconds[0] * 1e3, seconds[1] * 1e3, "ms", 1.25);
    Frame::Shutdown();
}

BENCH(SteadyStages) {
    const Window window({.headless = true, .width = kWidth, .height = kHeight});
    XShader::isInitSuccessful = true;
    const Ref<Transform> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>()->transform();
    const std::vector<Ref<XGUI::XGUIAvatar>> stages = Stages(4);
    for (const auto& stage : stages) {
        stage->set_rawImage(RawPicture(canvas, 200));
        stage->set_cameraActive(true);
    }
    Warm();
    const int loaned = RenderTexture::temporariesOnLoan();
    Bench::Report("allocations in a steady frame of 4 shown stages", double(Bench::Allocations(&Frame::Step)), "", 0);
    Bench::Report("textures taken in that frame", RenderTexture::temporariesOnLoan() - loaned, "", 0);

    // A raw image swapped for another of its size keeps the texture.
    const Ref<RawImage> first = stages.front()->rawImage(), second = RawPicture(canvas, 200);
    const Ref<RenderTexture> texture = stages.front()->renderTexture();
    const auto swaps = [&] {
        for (int i = 0; i < 500; ++i) {
            stages.front()->set_rawImage(second);
            stages.front()->set_rawImage(first);
        }
    };
    swaps();
    Bench::Report("allocations over 1,000 texture updates at one size", double(Bench::Allocations(swaps)), "", 0);
    Bench::Report("textures made over them", stages.front()->renderTexture() != texture, "", 0);
    Frame::Shutdown();
}
