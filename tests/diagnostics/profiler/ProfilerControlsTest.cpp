/*
 * Drives profiler controls with simulated touches, frames and memory figures, and checks what they
 * report. The press and drag tests hang lambdas on the control's callbacks and compare what those
 * collected around a gesture. The memory test works the other way round: it sets the counters
 * first, lets the panel take them up in a frame, and then reads the child slider and texts.
 */
#include "core/XUtility.h"
#include "diagnostics/profiler/XProfilerDragButton.h"
#include "diagnostics/profiler/XProfilerLongClick.h"
#include "diagnostics/profiler/XProfilerState.h"
#include "engine/base/Memory.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;

namespace {

using ProfilerControls = Testing::WithUi<Testing::RenderFixture>;

TEST_F(ProfilerControls, ALongPressRepeatsFromTheFrameAfterItsTriggerTimeUntilReleased) {
    const Ref<Transform> button = Build(R"({"rect": {"size": [200, 100]}, "components": {"Image": {}}})");
    const Ref<XProfilerLongClick> press = button->AddComponent<XProfilerLongClick>();
    std::vector<float> starts;
    press->onLongFrameTrigger = [&starts](float start) { starts.push_back(start); };
    Step();

    TouchDown(CentreOf(button));
    const float pressedAt = Time::time();
    StepSeconds(0.2);
    EXPECT_TRUE(starts.empty());
    Step(2);
    ASSERT_FALSE(starts.empty());
    EXPECT_NEAR(starts.front(), pressedAt, 1e-4);
    // A second finger restarts the one press, and one release ends it.
    TouchDown(CentreOf(button), 1);
    // The next 0.1 s adds nothing to this count: the second finger has started the wait anew, and
    // the first press was still silent after 0.2 s.
    const size_t before = starts.size();
    StepSeconds(0.1);
    EXPECT_EQ(starts.size(), before);
    TouchUp(1);
    TouchUp(0);
    starts.clear();
    Step(20);
    EXPECT_TRUE(starts.empty());
}

TEST_F(ProfilerControls, TheReleaseThatEndsADragIsNoClick) {
    const Ref<Transform> handle = Build(R"({"rect": {"size": [200, 100]}, "components": {"Image": {}}})");
    const Ref<XProfilerDragButton> button = handle->AddComponent<XProfilerDragButton>();
    int clicks = 0;
    Vector2 moved;
    button->onClick.Add([&clicks] { ++clicks; });
    button->onDrag = [&moved](Ref<PointerEvent> event) { moved += event->delta; };
    Step();

    Tap(handle);
    EXPECT_EQ(clicks, 1);
    Swipe(CentreOf(handle), Vector2(60, 0));
    EXPECT_EQ(clicks, 1);
    // Half the swipe's 60 is enough, so the test does not depend on how much of the way passes
    // before dragging is recognised.
    EXPECT_GT(moved.x, 30);
    EXPECT_FALSE(button->isDrag);
    Tap(handle);
    EXPECT_EQ(clicks, 2);
}

} // namespace

namespace {

TEST_F(ProfilerControls, TheMemoryPanelShowsFiguresBeyondTwoGibibytes) {
    // The cast comes before the shift because 3 << 30 is 3221225472, above the 2147483647 that a
    // 32-bit int holds. Used over reserved heap is 3 / 4, hence the slider's 0.75.
    Memory::set_heapInUse(int64_t(3) << 30);
    Memory::set_heapReserved(int64_t(4) << 30);
    Memory::set_engineAllocated(int64_t(5) << 30);
    Memory::set_engineReserved(int64_t(6) << 30);
    const Ref<Transform> panel = Build(R"({"children": [
        {"name": "Managed", "children": [{"name": "Slider", "components": {"Slider": {}}},
                                         {"name": "Managed Heap_Txt", "components": {"Text": {}}}]},
        {"name": "Total_Txt", "components": {"Text": {}}}]})");
    panel->AddComponent<XProfilerState>();
    Step();
    EXPECT_FLOAT_EQ(panel->Find("Managed/Slider")->GetComponent<Slider>()->value(), 0.75f);
    EXPECT_EQ(panel->Find("Managed/Managed Heap_Txt")->GetComponent<Text>()->text(),
              "Used: " + XUtility::FormatBytes(int64_t(3) << 30) +
                  "  Heap: " + XUtility::FormatBytes(int64_t(4) << 30));
    // Unused is reserved less allocated, 6 - 5 = 1 GiB. The colons here are full-width characters,
    // unlike those of the heap text.
    EXPECT_EQ(panel->Find("Total_Txt")->GetComponent<Text>()->text(),
              "Allocated：" + XUtility::FormatBytes(int64_t(5) << 30) + "\nUnusedReserved：" +
                  XUtility::FormatBytes(int64_t(1) << 30) + "\nReserved：" + XUtility::FormatBytes(int64_t(6) << 30));
}

} // namespace
