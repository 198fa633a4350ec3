/*
 * Measures what an interface of 2,000 graphics costs per frame when nothing changes and when one
 * text changes, and what a hit test costs over graphics parked far away. BuildScreen makes the
 * canvases, and Frame::Step is the work that is timed and checked for rebuilds and allocations.
 * After the small screen is gone, the steps share one large screen and depend on their order:
 * parking the layers comes last because it moves everything out of place.
 */
#include "bench/support/Bench.h"
#include "engine/host/Window.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Raycaster.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

using namespace Engine;

namespace {

constexpr int kCanvases = 25;
constexpr int kGraphicsPerCanvas = 80;

// Anchors and pivot are all at the middle, so position is the offset from the parent's centre.
Ref<Transform> AddRect(const Ref<Transform>& parent, Vector2 position) {
    const Ref<Transform> rect = SceneObject::Create()->transform();
    rect->SetParent(parent, false);
    rect->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {100, 40});
    return rect;
}

// Every canvas holds 40 items in rows of 8, each an image with a text as its child, which makes 80
// graphics. Item 10 lies at (-180, -60). The layers use the same positions and differ in sorting
// order, so they cover one another.
Ref<Transform> BuildScreen(int canvases = kCanvases) {
    SceneObject::Create()->AddComponent<EventSystem>()->AddComponent<InputModule>();
    const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
    for (int layer = 0; layer < canvases; ++layer) {
        const Ref<Canvas> canvas = AddRect(root, {})->AddComponent<Canvas>();
        canvas->set_overrideSorting(true);
        canvas->set_sortingOrder(layer);
        canvas->AddComponent<Raycaster>();
        for (int i = 0; i < kGraphicsPerCanvas / 2; ++i) {
            const Ref<Transform> item =
                AddRect(canvas->transform(), {float(i % 8 * 120 - 420), float(i / 8 * 60 - 120)});
            item->AddComponent<Image>();
            AddRect(item, {})->AddComponent<Text>()->set_text(fmt::format("物品 {}", i));
        }
    }
    return root;
}

// The engine keeps one running count, so the work's share is the difference.
double RebuildsIn(const std::function<void()>& work) {
    const int64_t before = Graphic::rebuildCount();
    work();
    return double(Graphic::rebuildCount() - before);
}

/// The best of many frames, which a busy machine leaves some of alone. They last over a second: a slow spell of the
/// machine often outlasts 50 of them, and then all 50 were slow.
constexpr int kFrameRounds = 10000;

/// Microseconds of an unchanged frame of a screen of that many canvases, on its own.
double UnchangedFrameMicroseconds(int canvases) {
    const Ref<Transform> root = BuildScreen(canvases);
    for (int i = 0; i < 3; ++i) Frame::Step();
    const double microseconds = Bench::CpuSeconds(&Frame::Step, kFrameRounds) * 1e6;
    root->sceneObject()->DestroyImmediate();
    // The event system stands outside the root and outlives it. Left alone, it would run beside
    // the one that the next screen makes.
    for (const Ref<EventSystem>& events : SceneObject::FindComponents<EventSystem>())
        events->sceneObject()->DestroyImmediate();
    Frame::Step();
    return microseconds;
}

} // namespace

BENCH(TwoThousandGraphics) {
    Time::set_steppedDelta(1.0 / 30);
    // Measured first, alone in the scene, as the baseline of the large screen's unchanged frame.
    const double fifth = UnchangedFrameMicroseconds(kCanvases / 5);
    {
        const Ref<Transform> root = BuildScreen();
        for (int i = 0; i < 3; ++i) Frame::Step();
        Bench::Report("interface, unchanged frame: meshes rebuilt", RebuildsIn(&Frame::Step), "", 0);
        Bench::Report("interface, unchanged frame: allocations", double(Bench::Allocations(&Frame::Step)), "", 0);
        const double unchanged = Bench::CpuSeconds(&Frame::Step, kFrameRounds) * 1e6;
        Bench::Report("interface, unchanged frame", unchanged, "us", 200);
        // Five times the graphics may cost up to six times as much, so growth has to stay close to
        // linear.
        Bench::Compare("interface, unchanged frame of 2,000 graphics, against one of 400", unchanged, fifth, "us", 6);

        const Ref<Text> label = root->GetComponentInChildren<Text>();
        int counter = 0;
        const auto changeText = [&] {
            // The number differs on every call, so each frame has a real change to take in.
            label->set_text(std::to_string(++counter));
            Frame::Step();
        };
        Bench::Report("interface, one text changed: meshes rebuilt", RebuildsIn(changeText), "", 1);
        const auto [changed, same] = Bench::CpuSecondsByTurns(changeText, &Frame::Step, kFrameRounds);
        Bench::Report("interface, one text changed", changed * 1e6, "us", 300);
        Bench::Compare("interface, one text changed, against the unchanged frame", changed * 1e6, same * 1e6, "us",
                       1.5);

        {
            // Drawn too, so that submitting the canvases' batches is measured; software drawing makes its time
            // meaningless, but not its allocations.
            const Window window({.headless = true, .width = 1280, .height = 720});
            for (int i = 0; i < 3; ++i) Frame::Step();
            Bench::Report("interface, unchanged frame drawn: allocations", double(Bench::Allocations(&Frame::Step)), "",
                          0);
        }

        // Moving the layers carries all their items far from the tested point, so the test has
        // 2,000 graphics to reject and none to hit.
        for (const Ref<Transform>& layer : root->GetChildren()) layer->set_anchoredPosition({-5000, -5000});
        Frame::Step();
        const auto hitTest = [] { EventSystem::RaycastAll({700, 360}); };
        Bench::Report("interface, hit test over parked graphics", Bench::CpuSeconds(hitTest) * 1e6, "us", 200);
    }
    Frame::Shutdown();
}
