/*
 * Adds up frames and their time in windows, and raises onLowFrame once consecutive low windows
 * last longer than triggerDuration.
 */
#include "render/quality/XFPSListener.h"

#include "engine/scene/Time.h"

void XFPSListener::Clear() {
    litening = false;
    onLowFrame.Clear();
}

void XFPSListener::OnUpdate() {
    if (!litening) return;
    if (curFrame < calculateFrame) {
        ++curFrame;
        curTime += Engine::Time::deltaTime();
        return;
    }

    const auto seconds = float(curTime);
    m_FrameCount = curFrame / seconds;
    curDuration = m_FrameCount < triggerFrameCount ? curDuration + seconds : 0;
    curFrame = 0;
    curTime = 0;
    if (curDuration <= triggerDuration) return;
    // Reset before the event, so that a listener may call StartListen again.
    litening = false;
    curDuration = 0;
    onLowFrame();
}
