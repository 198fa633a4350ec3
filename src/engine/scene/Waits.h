#pragma once

#include "engine/base/Event.h"

namespace Engine {

/// Waits for the routine step of the next frame.
struct NextFrame {
    NextFrame() {}
};

/// Waits until this frame has been drawn; asked for during that step, until the next one has.
struct EndOfFrame {
    EndOfFrame() {}
};

/// Waits for game seconds, which follow the time scale, and at least for the next frame.
struct Seconds {
    explicit Seconds(float seconds = 0) : seconds(seconds) {}
    float seconds;
};

/// Waits for real seconds, and at least for the next frame.
struct RealSeconds {
    explicit RealSeconds(float seconds = 0) : seconds(seconds) {}
    float seconds;
};

/// Waits until the condition holds; it is asked at once and then once a frame.
/// Bind it to a named local before `co_await`: GCC 12 destroys a lambda inside that expression twice.
struct Until {
    Until() = default;
    explicit Until(Callback<bool()> condition) : condition(std::move(condition)) {}
    Callback<bool()> condition;
};

} // namespace Engine
