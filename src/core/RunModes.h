#pragma once

#include "engine/base/Markers.h"

/// The switches that decide where content and scripts come from. Scripts find them on the launcher.
class STATICS_OF(Launcher) RunModes {
public:
    /// Content and scripts come from packed archives. The launcher's first step turns this on.
    static inline bool assetBundleMode = false;
    /// Counts as archive mode for assets, but not for scripts.
    static inline bool assetBundleModeLocalCode = false;
    /// Every asset name that is asked for is recorded.
    static inline bool assetRecordMode = false;
};
