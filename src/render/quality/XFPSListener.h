#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

/// Once started, averages the frame rate over windows of a few frames, until it has been low for long enough.
class XFPSListener : public Engine::Behaviour {
public:
    /// Raised at most once for each StartListen.
    Engine::Event<void()> onLowFrame;
    /// The seconds for which the rate must stay below `triggerFrameCount` frames per second.
    STORED float triggerDuration = 10;
    STORED float triggerFrameCount = 30;
    /// The frames in a window.
    STORED float calculateFrame = 10;

    /// The rate of the last window.
    float frameCount() const { return m_FrameCount; }
    void StartListen() { litening = true; }
    /// Stops listening and drops the listeners.
    void Clear();

private:
    void OnUpdate() override;

    float curDuration = 0;
    float curFrame = 0;
    double curTime = 0;
    float m_FrameCount = 0;
    bool litening = false;
};
