#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/content/Templates.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/lists/XListView.h"

#include <fmt/format.h>

using namespace Engine;

namespace {

constexpr float kViewHeight = 250;
/// Scrolled frames per measurement, alternately down and up by one view.
constexpr int kScrolls = 20;

void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame::Step();
}

struct ScrolledList {
    Ref<XGUI::XListView> list;
    std::shared_ptr<int> made = std::make_shared<int>();
};

/// A column of `count` items 100 x 50 with a gap of 5 in a view 250 high, filled and scrolled once to warm its pool.
ScrolledList BuildList(const Ref<Transform>& canvas, int count) {
    const std::string json = fmt::format(R"({{"rect": {{"size": [300, {}]}}, "components": {{
        "XScrollRect": {{"content": "Content", "horizontal": false, "inertia": false}},
        "XListView": {{"m_Template": "Item", "m_Spacing": [0, 5], "m_WaitCreateCount": 10}}}},
        "children": [{{"name": "Content", "rect": {{"anchor": [0, 1], "pivot": [0, 1]}}}},
                     {{"name": "Item", "rect": {{"size": [100, 50]}}}}]}})",
                                         kViewHeight);
    ScrolledList scrolled{Templates::FromJson(json)->Instantiate(canvas)->GetComponent<XGUI::XListView>()};
    scrolled.list->set_dataCount(count);
    StepFrames(10);
    for (const float y : {kViewHeight, 0.0f}) {
        scrolled.list->content()->set_anchoredPosition({0, y});
        StepFrames(10);
        const int first = y == 0 ? 0 : 5;
        if (!scrolled.list->GetItemRenderer(first) || scrolled.list->GetItemRenderer(first == 0 ? 9 : 0))
            Fail("the list of {} items does not follow its content", count);
    }
    scrolled.list->onCreateRenderer().Add([made = scrolled.made](Ref<XGUI::XListView::ListItemRenderer>) { ++*made; });
    return scrolled;
}

/// CPU seconds of one frame that scrolls the list by one view.
double ScrolledFrame(const ScrolledList& scrolled) {
    const Ref<Transform> content = scrolled.list->content();
    int scroll = 0;
    const double seconds = Bench::CpuSeconds([&] {
        for (int i = 0; i < kScrolls; ++i, ++scroll) {
            content->set_anchoredPosition({0, (scroll % 2 == 0) ? kViewHeight : 0});
            Frame::Step();
        }
    });
    if (!scrolled.list->GetItemRenderer(scroll % 2 == 0 ? 0 : 5)) Fail("the list no longer follows its content");
    return seconds / kScrolls;
}

} // namespace

BENCH(ListScrolling) {
    {
        const Ref<Transform> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>()->transform();
        const ScrolledList small = BuildList(canvas, 1'000);
        const ScrolledList large = BuildList(canvas, 100'000);
        const int shownBefore = large.list->content()->childCount();
        const double smallFrame = ScrolledFrame(small);
        const double largeFrame = ScrolledFrame(large);
        if (large.list->listItems()->Count() == 0) Fail("the long list shows nothing");
        Bench::Compare("frame scrolling a list of 100,000 items by one view, against 1,000", largeFrame, smallFrame,
                       "s", 1.2);
        Bench::Report("item objects or renderers made by scrolled frames once the pool is warm",
                      double(*small.made + *large.made + large.list->content()->childCount() - shownBefore), "", 0);
    }
    Frame::Shutdown();
}
