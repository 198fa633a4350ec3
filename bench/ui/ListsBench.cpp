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

/// Each list takes the best of this many measurements, a fraction of a millisecond each.
constexpr int kRounds = 2000;

/// A round of frames that scroll the list by one view each.
std::function<void()> Scrolling(const ScrolledList& scrolled) {
    return [content = scrolled.list->content(), scroll = 0]() mutable {
        for (int i = 0; i < kScrolls; ++i, ++scroll) {
            content->set_anchoredPosition({0, (scroll % 2 == 0) ? kViewHeight : 0});
            Frame::Step();
        }
    };
}

void CheckFollows(const ScrolledList& scrolled) {
    const bool scrolledDown = scrolled.list->content()->anchoredPosition().y != 0;
    if (!scrolled.list->GetItemRenderer(scrolledDown ? 5 : 0)) Fail("the list no longer follows its content");
}

} // namespace

BENCH(ListScrolling) {
    {
        const Ref<Transform> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>()->transform();
        const ScrolledList small = BuildList(canvas, 1'000);
        const ScrolledList large = BuildList(canvas, 100'000);
        const int shownBefore = large.list->content()->childCount();
        // The two lists take turns round by round: the machine is sometimes much slower for a while, and short rounds
        // find its fast spells, which both lists then meet.
        const auto [largeRound, smallRound] = Bench::CpuSecondsByTurns(Scrolling(large), Scrolling(small), kRounds);
        const double largeFrame = largeRound / kScrolls, smallFrame = smallRound / kScrolls;
        CheckFollows(small);
        CheckFollows(large);
        if (large.list->listItems()->Count() == 0) Fail("the long list shows nothing");
        Bench::Compare("frame scrolling a list of 100,000 items by one view, against 1,000", largeFrame, smallFrame,
                       "s", 1.2);
        Bench::Report("item objects or renderers made by scrolled frames once the pool is warm",
                      double(*small.made + *large.made + large.list->content()->childCount() - shownBefore), "", 0);
    }
    Frame::Shutdown();
}
