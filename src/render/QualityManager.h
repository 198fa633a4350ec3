#pragma once

#include "engine/base/Event.h"
#include "engine/base/Map.h"

#include <string>

/// The quality level, and the custom levels that override it for single features. The scripts choose them; both are
/// read from the saved preferences on first use.
class QualityManager {
public:
    enum class QualityLevel { Invalid = -1, None, SLow, Low, Middle, High, Shigh };
    using CustomLevels = Engine::Map<std::string, QualityLevel>;

    static constexpr const char* CACHEKEY = "QualityManager.currentLevel";
    static constexpr const char* CACHEKEY_CUSTOM = "QualityManager.customLevels";

    /// Raised in this order. A change of a custom level raises them too, with the global levels.
    static Engine::Event<void(QualityLevel last, QualityLevel current)> onChange;
    static Engine::Event<void(int last, int current)> onChangeEx;

    static QualityLevel currentLevel();
    /// The level before the last change.
    static QualityLevel lastLevel();
    static int currentLevelInt() { return int(currentLevel()); }
    static int lastLevelInt() { return int(lastLevel()); }
    /// None until the first custom level is set.
    static Ref<CustomLevels> qualityMap();

    /// The level that is already in force is neither announced nor saved. Any number is taken.
    static void SetQuality(QualityLevel level, bool isSendEvent = true, bool isSave = true);
    HOST_ONLY static void SetQuality(int level, bool isSendEvent = true, bool isSave = true) {
        SetQuality(QualityLevel(level), isSendEvent, isSave);
    }

    /// Does not save.
    static void SetCustomQuality(const std::string& qualityName, QualityLevel level, bool isSendEvent = true);
    HOST_ONLY static void SetCustomQuality(const std::string& qualityName, int level, bool isSendEvent = true) {
        SetCustomQuality(qualityName, QualityLevel(level), isSendEvent);
    }
    /// Gives `level` when the feature has none of its own.
    static QualityLevel GetCustomQuality(const std::string& qualityName, QualityLevel level);
    static void SaveCustomQuality();
    /// Raises no event. Without a saved level it is `Low`.
    static void LoadSaveQuality();
};
