#pragma once

#include "engine/base/Markers.h"

namespace XGUI {

/// Holds a catcher's passing flag for one step, and clears it however the step ends, so that a failed delivery does
/// not block every later one.
class HOST_ONLY PassingGuard {
public:
    explicit PassingGuard(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~PassingGuard() { m_Flag = false; }
    PassingGuard(const PassingGuard&) = delete;
    PassingGuard& operator=(const PassingGuard&) = delete;

private:
    bool& m_Flag;
};

} // namespace XGUI
