#pragma once

#include "core/MathTool.h"
#include "engine/scene/Routine.h"
#include "ui/lists/XListView.h"

namespace XGUI {

/// A list view with a slot-machine highlight: it runs through the items, ever slower, and stops on a chosen one.
class XSlipListView : public XListView {
public:
    /// Where to stop, counted from 1: 1 stops on item 0, `dataCount` on the last item. A negative one plays nothing.
    int selIdx = 0;
    /// The pauses scale with 100 / `m_speed`; 0 counts as 100.
    float m_speed = 100;
    /// Raised when the highlight has stopped.
    RUdar::ActionX<> onFinishFun;

    /// Highlights the items' buttons in turn, the pause growing from 0.1 s to 0.9 s over `time` seconds of game
    /// time, and stops on `selIdx` once the pause exceeds 0.8 s, so not before 0.875 x `time`.
    void PlayCheckAnim(int selIdx, float time);
    void CloseCheckAnim();

private:
    Engine::Routine CheckAnim(float time);
    void Highlight(int index);
};

} // namespace XGUI
