#pragma once

#include "engine/base/Event.h"

#include <optional>

/// Measures the frame rate in short intervals, and tells the scripts when it stays low. The timer host drives it.
class FDeltaFPS : public Engine::Counted {
public:
    /// Raised every 8 real seconds for as long as `Fps` stays below `LowFrame`.
    Engine::Event<void()> OnEvent;
    /// In game seconds.
    float UpdateInterval = 0.1f;
    /// The running interval: the sum of its frames' rates, their number, and what is left of it.
    float Accum = 0;
    int Frames = 0;
    float Timeleft = 0;
    /// The rate of the last interval, in whole frames per real second.
    float Fps = 0;
    int LowFrame = 15;

    PROPERTY static Ref<FDeltaFPS> Instance();

    /// Counts one frame of that much game time, unless the clock is paused.
    void UpdateEx(float deltaTime);
    /// Begins a new interval.
    void Reset();
    void CallChangeEvent() { OnEvent(); }

private:
    std::optional<double> m_FrameLowTime;
};
