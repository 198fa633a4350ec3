#pragma once

#include "render/QualityManager.h"

/// The scripts' table of values that depend on the quality level: budgets, distances and switches, by id.
class GlobalQualitySetting {
public:
    /// An id that is already there is logged and keeps its values.
    static void AddQuality(int id, int slow, int low, int mid, int high, int shigh);
    static void SetQualityValue(int id, int slow, int low, int mid, int high, int shigh);

    /// -1 for an unknown id, and for a level outside `SLow` to `Shigh`.
    static int GetQuality(int id, int level);
    HOST_ONLY static int GetQuality(int id, QualityManager::QualityLevel level) { return GetQuality(id, int(level)); }
    static int GetQuality(int id) { return GetQuality(id, QualityManager::currentLevel()); }
};
