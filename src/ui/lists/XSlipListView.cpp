/*
 * Runs a highlight through the list in a routine that PlayCheckAnim starts and CloseCheckAnim
 * stops by the same name. Each step marks one item, scrolls to it, moves the index on and waits
 * for a pause that grows with the elapsed time.
 */
#include "ui/lists/XSlipListView.h"

#include "engine/base/Math.h"
#include "engine/scene/Time.h"
#include "ui/controls/XButton.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kFirstPause = 0.1f;
constexpr float kLastPause = 0.9f;
/// The highlight may stop once the pause has grown beyond this.
constexpr float kStoppingPause = 0.8f;
constexpr float kNormalSpeed = 100;

/// The remainder, keeping the sign of `value`; by 0 the value stays as it is.
int Remainder(int value, int count) {
    return count == 0 ? value : value % count;
}

} // namespace

void XSlipListView::PlayCheckAnim(int index, float time) {
    selIdx = index;
    // The pause is divided by the speed, so 0 must be replaced before the routine starts.
    if (m_speed == 0) m_speed = kNormalSpeed;
    StartRoutine(CheckAnim(time), "CheckAnim");
}

void XSlipListView::CloseCheckAnim() {
    StopRoutine("CheckAnim");
}

Routine XSlipListView::CheckAnim(float time) {
    int index = 0;
    float pause = kFirstPause;
    const float start = Time::time();
    const int count = dataCount();
    // With 8 items, 8 becomes 0 and -3 stays negative and is refused below. In an empty list a
    // positive value is left as it is, exceeds the count and ends the routine without onFinishFun.
    selIdx = Remainder(selIdx, count);
    if (selIdx < 0 || selIdx > count) co_return;
    for (;;) {
        // Tested before the highlight moves, so the item left marked is the one before `selIdx`: 1
        // leaves item 0 marked, and 0 leaves the last one.
        if (index == selIdx && pause > kStoppingPause) {
            onFinishFun();
            co_return;
        }
        const float progress = time > 0 ? Math::Clamp01((Time::time() - start) / time) : 1;
        pause = Math::Lerp(kFirstPause, kLastPause, progress);
        Highlight(index);
        ScrollToIndex(index, 0, false, 0, 0);
        index = Remainder(index + 1, count);
        // Only the wait is scaled: a speed of 200 halves it, while the stopping test above still
        // sees the unscaled pause.
        co_await Seconds(pause * (kNormalSpeed / m_speed));
    }
}

void XSlipListView::Highlight(int index) {
    if (!m_ListItems) return;
    for (const Ref<ListItemRenderer>& item : m_ListItems->Values())
        if (const Ref<XButton> button = item->sceneObject()->GetComponentInChildren<XButton>())
            button->SetSelected(item->index() == index, false);
}

} // namespace XGUI
