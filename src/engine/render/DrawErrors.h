#pragma once

#include "engine/base/Markers.h"

#include <string>

namespace Engine {

/// Errors that come up while draws are gathered and made. They wait until the drawing is over, because a listener of
/// the log could destroy what a draw list has borrowed.
class HOST_ONLY DrawErrors {
public:
    static void Note(std::string text);
    static void LogAll();
};

} // namespace Engine
