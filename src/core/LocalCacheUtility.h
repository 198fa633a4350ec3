#pragma once

#include "engine/base/DateTime.h"

#include <optional>
#include <string>

/// The saved preferences, with entries that expire. An absent key reads as 0 or "".
class LocalCacheUtility {
public:
    /// An expiring entry, stored as compact JSON.
    struct SaveData {
        int time = 0; ///< the time stamp at which it expires
        std::optional<std::string> data;

        std::string ToString() const;
    };

    static void SaveFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static void SaveInt(const std::string& key, int value);
    static int GetInt(const std::string& key);
    static void SaveString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the store to disk now.
    static void SaveAll();

    static void SaveTimeData(const std::string& key, const std::string& data, int seconds);
    /// Expired or not. A text that is no entry is logged and gives none.
    static std::optional<SaveData> GetTimeData(const std::string& key);
    /// Sets a mark that expires after `days` - 1 days: at once for 1.
    static void SaveDay(const std::string& key, int days);
    /// Whether the entry has not expired yet.
    static bool GetDay(const std::string& key);
    /// Whether the entry expires on today's day of the month, of whatever month.
    static bool GetSameDay(const std::string& key);

    /// Whole seconds since 1970 in UTC.
    static int GetTimeStamp();
    /// The local time of a decimal stamp, by the zone offset of 1 January 1970.
    static Engine::DateTime StampToDateTime(const std::string& timeStamp);
};
