/*
 * Runs a countdown whose label is computed from the clock at every tick. SetTime stores the start
 * and adds a timer; Tick redraws the label and at zero stops the timer before it reports. An
 * `m_TimeId` of -1 means that no timer runs.
 */
#include "ui/controls/XButtonTime.h"

#include "core/TimerManager.h"
#include "engine/base/Format.h"
#include "engine/base/Math.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace XGUI {

void XButtonTime::SetTime(const std::string& format, int time) {
    // Without this a second call would overwrite the id of a timer that still ticks.
    ClearTimer();
    m_FormatStr = format;
    m_TimeCount = time;
    set_label(Format(format, time));
    m_StartTime = Time::preciseRealtime();
    // Ticks drift, so the timer is endless and the clock decides when it is over.
    m_TimeId = TimerManager::AddTimer({this, &XButtonTime::Tick}, 1, 0);
}

void XButtonTime::ClearTimer() {
    if (m_TimeId >= 0) TimerManager::DelTimer(std::exchange(m_TimeId, -1));
}

void XButtonTime::Tick() {
    if (IsDestroyed() || m_TimeId < 0) return ClearTimer();
    const int elapsed = Math::ToInt(Time::preciseRealtime() - m_StartTime);
    // With 10 seconds set, 3 elapsed leave 7; a late tick at 12 would give -2, which is raised to
    // 0.
    const int remaining = std::max(m_TimeCount - elapsed, 0);
    set_label(Format(m_FormatStr, remaining));
    if (remaining > 0) return;

    // Stopping comes before the callbacks, so that one of them may call SetTime without its new
    // timer being deleted here.
    ClearTimer();
    if (onTimeFinish)
        onTimeFinish();
    else if (m_AutoClick)
        onClick();
}

void XButtonTime::OnDisable() {
    XButton::OnDisable();
    ClearTimer();
    onTimeFinish = nullptr;
}

void XButtonTime::OnDestroy() {
    XButton::OnDestroy();
    ClearTimer();
}

} // namespace XGUI
