#pragma once

#include "engine/base/Markers.h"

#include <exception>
#include <string>

namespace Engine {

/// Lets a crash-report service see the failures that nothing handled, after they are logged. It must not throw.
struct HOST_ONLY FailureObserver {
    static inline void (*observe)(const std::string& place, const std::exception& failure) = nullptr;
};

} // namespace Engine
