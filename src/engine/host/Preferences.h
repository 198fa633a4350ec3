#pragma once

#include <string>

namespace Engine {

/// Small values that last from run to run, in "preferences.json" in the storage root. A key holds one integer, float or
/// text; read as another kind it gives the fallback. Changes are written at Save, at a pause and at shut-down.
class Preferences {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Replaces the file in one step. When that fails it throws, and the changes stay for the next attempt.
    static void Save();
};

} // namespace Engine
