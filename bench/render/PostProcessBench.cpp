/*
 * Times finished frames at 1280 x 720 in a headless window, once for a post-processing stack and
 * once for a camera drawing at half scale. Each bench measures its baseline, changes the same
 * scene, warms it up and measures again. In between it fails when the change has not taken effect,
 * since the figure would then describe the wrong work. Reading a pixel back after each step makes
 * the wall time include the drawing.
 */
#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/host/Window.h"
#include "engine/postprocess/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Canvas.h"
#include "render/XShader.h"
#include "render/imageeffects/CameraUnreal.h"
#include "render/quality/CameraResolution.h"
#include "render/quality/GrayScale.h"
#include "render/quality/PostProcessVolumeUtility.h"
#include "render/quality/RadialBlur.h"
#include "render/quality/XOptimizeUtility.h"

using namespace Engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmFrames = 5;
constexpr int kQuads = 10;

/// A frame whose drawing the device has finished: reading a pixel back waits for it.
void FinishedFrame() {
    Frame::Step();
    New<Texture2D>(1, 1)->ReadPixels({0, 0, 1, 1}, 0, 0);
}

Ref<Camera> SceneWithCamera() {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->set_position({0, 1, -6});
    for (int i = 0; i < 20; ++i) {
        const auto cube = MeshRenderer::CreatePrimitive(PrimitiveShape::Cube);
        // Five to a row: cube 7 stands at x = 0, y = 0.6.
        cube->transform()->set_position({float(i % 5) - 2, float(i / 5) * 0.6f, 0});
    }
    return camera;
}

void Warm() {
    for (int frame = 0; frame < kWarmFrames; ++frame) FinishedFrame();
}

} // namespace

BENCH(PostProcessingFrame) {
    const Window window({.headless = true, .width = kWidth, .height = kHeight});
    XShader::isInitSuccessful = true;
    const Ref<SceneObject> go = SceneWithCamera()->sceneObject();
    for (int i = 0; i < 3; ++i) {
        const auto copy = go->AddComponent<XImageEffects::CameraUnreal>();
        copy->shader = XShader::GetShader("X_Shader/P_PosEffect/PosEffectCameraUnreal");
    }
    Warm();
    const double copies = Bench::WallSeconds(&FinishedFrame, 15);
    // The copies must be gone before the stack is measured, or their cost would count on both
    // sides.
    for (const auto& copy : go->GetComponents<XImageEffects::CameraUnreal>()) copy->DestroyImmediate();

    Ref<PostProcessHandle> handle;
    XOptimizeUtility::CreatePostLayer(go, handle);
    const Ref<PostProcessVolume> first = handle->AddVolume("", true, 0), second = handle->AddVolume("", true, 1);
    PostProcessVolumeUtility::DisplayBloom(first, 1, 0.8f);
    PostProcessVolumeUtility::DisplayRadialBlur(second, 0.5f, 0);
    PostProcessVolumeUtility::TryGetSetting<GrayScale>(second)->blend()->set_value(0.5f);
    // At half weight the second volume has to be mixed with the first rather than replace it.
    second->weight = 0.5f;
    Warm();
    // Looks at the blended result in the layer, not at the volume, where the setting was just
    // made.
    if (!handle->layer->GetBlendedSettings(Reflect::ClassOf<GrayScale>())->enabled()->value())
        Fail("the volumes have not reached the layer");
    Bench::Compare("a 1280 x 720 frame whose stack blends two volumes and runs bloom, radial blur and greyscale, "
                   "against three plain copies",
                   Bench::WallSeconds(&FinishedFrame, 15) * 1e3, copies * 1e3, "ms", 3);
    // Counts a bare step, because FinishedFrame makes a texture of its own each time.
    Bench::Report("allocations in a steady frame of that stack", double(Bench::Allocations(&Frame::Step)), "", 0);
    Frame::Shutdown();
}

BENCH(RenderScale) {
    const Window window({.headless = true, .width = kWidth, .height = kHeight});
    XShader::isInitSuccessful = true;
    const Ref<Camera> camera = SceneWithCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    const auto blended = New<Material>(Material::defaultSprite());
    blended->set_color({1, 1, 1, 0.1f});
    for (int i = 0; i < kQuads; ++i) {
        const auto quad = MeshRenderer::CreatePrimitive(PrimitiveShape::Quad);
        // The camera is at z = -6, so the quads stand 1 to 1.9 units ahead of it. Nearly clear and
        // blended, none of them hides those behind, and each costs its full share of pixels.
        quad->transform()->set_position({0, 1, -5.0f + 0.1f * float(i)});
        quad->transform()->set_localScale({6, 4, 1});
        quad->GetComponent<MeshRenderer>()->set_sharedMaterial(blended);
    }
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const Ref<SceneObject> image = SceneObject::Create("Raw");
    image->transform()->SetParent(canvas->transform());
    image->transform()->SetRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    const auto scale = camera->sceneObject()->AddComponent<CameraResolution>();
    scale->set_rawImage(image->AddComponent<RawImage>());

    Warm();
    // Taken with the scaling component already in place, so both figures come from the same scene.
    const double whole = Bench::WallSeconds(&FinishedFrame, 15);
    scale->set_scaleFactor(0.5f);
    // Gives the new scale time to take hold, so that setting up the smaller target is not timed.
    Warm();
    if (!scale->renderTexture()) Fail("the camera does not draw at half size");
    Bench::Compare("a fill-heavy frame (ten overlapping full-screen quads) at scale 0.5, against 1",
                   Bench::WallSeconds(&FinishedFrame, 15) * 1e3, whole * 1e3, "ms", 0.6);
    Frame::Shutdown();
}
