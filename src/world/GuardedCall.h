#pragma once

#include "core/XLogger.h"

namespace BigWorld {

/// Raises a script's event or callback. Its failure is logged and goes no further, so that the caller can finish.
template <class Listeners, class... Args> void RaiseGuarded(const Listeners& listeners, const Args&... arguments) {
    try {
        listeners(arguments...);
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("{0}", failure.what());
    }
}

} // namespace BigWorld
