#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Ref.h"

namespace Engine {
class Object;
}

/// Where the script loader hands the data assets of the script archive, or none for one that the archive lacks. The
/// folder that knows an asset's class sets its hook while the library loads.
struct HOST_ONLY ScriptHooks {
    /// The motion-curve library, "SportLibrary".
    static inline void (*sportLibrary)(const Ref<Engine::Object>& asset) = nullptr;
    /// The forbidden-word list, "SensitiveLibrary".
    static inline void (*sensitiveLibrary)(const Ref<Engine::Object>& asset) = nullptr;
};
