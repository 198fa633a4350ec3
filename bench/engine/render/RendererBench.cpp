/*
 * Checks two things about a field of cubes under one camera: how frame time per renderer holds up
 * as the count grows tenfold, and whether a settled frame draws all 2,000 without allocating.
 * BuildField makes the scene, and Frame::Shutdown follows each measurement, so the next field
 * starts without the last one's cubes.
 */
#include "bench/support/Bench.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

/// A field of cubes in view, a quarter of them blended and a tenth with a property block.
void BuildField(int count) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    // Looks straight down from a height of 80, near the middle of the 50 by 40 grid that 2,000
    // cubes make.
    camera->transform()->SetPositionAndRotation({25, 80, 20}, Quaternion::Euler(90, 0, 0));
    const auto blended = New<Material>(Material::defaultSprite());
    const auto block = New<MaterialPropertyBlock>();
    block->SetColor("_Color", Color::red());
    for (int i = 0; i < count; ++i) {
        const auto renderer = MeshRenderer::CreatePrimitive(PrimitiveShape::Cube)->GetComponent<MeshRenderer>();
        renderer->transform()->set_position({float(i % 50), 0, float(i / 50)});
        if (i % 4 == 0) renderer->set_sharedMaterial(blended);
        if (i % 10 == 0) renderer->SetPropertyBlock(block);
    }
    // Work done once for new objects falls in these frames, outside the callers' measurements.
    for (int frame = 0; frame < 3; ++frame) Frame::Step();
}

} // namespace

BENCH(CullingAndSorting) {
    BuildField(200);
    const double few = Bench::CpuSeconds(&Frame::Step) / 200;
    Frame::Shutdown();
    BuildField(2000);
    Bench::Compare("culling and sorting, per renderer: 2,000 against 200", Bench::CpuSeconds(&Frame::Step) / 2000 * 1e9,
                   few * 1e9, "ns", 2);
    Frame::Shutdown();
}

BENCH(Submitting) {
    const Window window({.headless = true, .width = 320, .height = 180});
    BuildField(2000);
    Bench::Report("renderers of 2,000 left undrawn", 2000 - Graphics::drawCallCount(), "", 0);
    Bench::Report("allocations in a steady frame that draws 2,000 renderers", double(Bench::Allocations(&Frame::Step)),
                  "", 0);
    Frame::Shutdown();
}
