#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/images/SectorProgressBar.h"
#include "ui/images/XTiledImage.h"

using namespace Engine;

namespace {

constexpr int kTilesPerSide = 100;
constexpr int kSectors = 200;
/// The sector bars take the median of this many frames, each by turns with one of the plain meshes.
constexpr int kRounds = 300;

/// Builds the mesh again, as a change of the graphic would.
void Rebuild(Graphic& graphic) {
    graphic.SetVerticesDirty();
    graphic.Rebuild();
}

/// Sector bars in a grid before an orthographic camera, each with its own renderer.
std::vector<Ref<SectorProgressBar>> BuildSectors(const Ref<Material>& material) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 12;
    camera->transform()->SetPositionAndRotation({20, 30, 10}, Quaternion::Euler(90, 0, 0));
    std::vector<Ref<SectorProgressBar>> bars;
    for (int i = 0; i < kSectors; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("Sector");
        object->transform()->set_position({float(i % 20) * 2, 0, float(i / 20) * 2});
        object->AddComponent<MeshFilter>();
        object->AddComponent<MeshRenderer>()->set_sharedMaterials({material});
        const Ref<SectorProgressBar> bar = object->AddComponent<SectorProgressBar>();
        bar->radius = 0.9f;
        bar->segments = 24;
        bars.push_back(bar);
    }
    return bars;
}

} // namespace

BENCH(TiledImageMesh) {
    {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
        root->AddRect();
        // Packed, so that the tiles are built one by one.
        const auto sprite = New<Sprite>(New<Texture2D>(8, 4), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 100);
        const auto add = [&](const Ref<Image>& image) {
            image->transform()->SetParent(root, false);
            image->set_sprite(sprite);
            image->set_type(ImageType::Tiled);
            return image;
        };
        const auto ours = add(SceneObject::Create()->AddComponent<XGUI::XTiledImage>()).As<XGUI::XTiledImage>();
        ours->set_Row(kTilesPerSide);
        ours->set_Column(kTilesPerSide);
        const auto toolkit = add(SceneObject::Create()->AddComponent<Image>());
        toolkit->transform()->set_sizeDelta(ours->transform()->sizeDelta());
        Frame::Step();
        Rebuild(*ours);
        Rebuild(*toolkit);
        if (ours->mesh()->vertexCount() != toolkit->mesh()->vertexCount()) Fail("the two images differ");

        const double reference = Bench::CpuSeconds([&] { Rebuild(*toolkit); });
        Bench::Compare("a 100 x 100 tiled image's mesh, against the toolkit's tiled image",
                       Bench::CpuSeconds([&] { Rebuild(*ours); }) * 1e3, reference * 1e3, "ms", 1.5);
    }
    Frame::Shutdown();
}

BENCH(SectorBars) {
    const Window window({.headless = true, .width = 320, .height = 180});
    const std::vector<Ref<SectorProgressBar>> bars = BuildSectors(New<Material>(Shader::Find("Engine/Unlit")));
    for (int frame = 0; frame < 3; ++frame) Frame::Step();
    std::vector<Ref<Mesh>> built;
    for (const Ref<SectorProgressBar>& bar : bars) built.push_back(bar->creator->cacheMesh);

    // Moves well below the precision of a thousandth of a degree.
    float drift = 0;
    const auto frame = [&] {
        drift = drift > 0 ? 0 : 0.0004f;
        for (const Ref<SectorProgressBar>& bar : bars) bar->angleDegree = 100 + drift;
        Frame::Step();
    };
    // With the bars switched off their mesh filters hold the same meshes, plainly. The two take turns a frame at a
    // time, each after a frame untimed since the switch, so that a slow spell of the machine meets both. Nearly all
    // of a frame is the software rasterizer's drawing, handed to its threads, and now and then one side alone meets a
    // frame a fifth faster than the rest: the medians hold steady where the best frames did not.
    const auto switched = [&](bool enabled) {
        return [&, enabled] {
            for (const Ref<SectorProgressBar>& bar : bars) bar->set_enabled(enabled);
            frame();
        };
    };
    const std::vector<double> seconds =
        Bench::MedianCpuSecondsByTurns({{switched(false), frame}, {switched(true), frame}}, kRounds);
    const double plain = seconds[0], sectors = seconds[1];

    int rebuilt = 0;
    for (size_t i = 0; i < bars.size(); ++i) rebuilt += bars[i]->creator->cacheMesh != built[i];
    Bench::Report("sector meshes rebuilt by changes below the precision", rebuilt, "", 0);
    Bench::Compare("a frame of 200 sector bars, against the same meshes in plain mesh filters", sectors * 1e6,
                   plain * 1e6, "us", 1.1);
    Frame::Shutdown();
}
