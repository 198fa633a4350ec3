/*
 * Turns a held press into repeated calls: pointer down replaces the running routine, which waits
 * out the trigger time and then calls back each frame until pointer up stops it.
 */
#include "diagnostics/profiler/XProfilerLongClick.h"

#include "engine/scene/Time.h"

using namespace Engine;

void XProfilerLongClick::OnPointerDown(const Ref<PointerEvent>& /*event*/) {
    StopRoutine(m_Press);
    m_Press = StartRoutine(Repeat(), "LongClick");
}

void XProfilerLongClick::OnPointerUp(const Ref<PointerEvent>& /*event*/) {
    StopRoutine(m_Press);
}

Routine XProfilerLongClick::Repeat() {
    const float pressStart = Time::time();
    co_await Seconds(triggerTime);
    co_await NextFrame();
    for (;;) {
        if (onLongFrameTrigger) onLongFrameTrigger(pressStart);
        co_await NextFrame();
    }
}
