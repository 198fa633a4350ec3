#pragma once

#include "engine/base/DateTime.h"

#include <cstdint>

namespace TimedRefresh {

/// The memory panel's threshold and the list pages'.
inline constexpr int kPanelSeconds = 1;
inline constexpr int kListSeconds = 6;

/// The pages' timed refresh: whether a page whose last refresh was `last` refreshes this frame, when the seconds
/// component (0 to 59, not the whole span) of the local time since then has reached `thresholdSeconds`. When it has,
/// now becomes the last refresh. After a pause of a minute or more the component starts again from 0.
inline bool Due(Engine::DateTime& last, int thresholdSeconds) {
    constexpr int kSecondsPerMinute = 60;
    const Engine::DateTime now = Engine::DateTime::now();
    if (int64_t(now.SecondsSince(last)) % kSecondsPerMinute < thresholdSeconds) return false;
    last = now;
    return true;
}

} // namespace TimedRefresh
