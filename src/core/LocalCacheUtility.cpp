/*
 * Passes plain values straight to the engine's preferences and builds expiring entries on top of
 * them, as JSON texts under the same kind of key. SaveTimeData stores the expiry stamp beside the
 * data and GetTimeData reads both back; the day methods use such entries as marks. Expiry deletes
 * nothing: it shows only when GetDay compares the stamp with the present one.
 */
#include "core/LocalCacheUtility.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Strings.h"
#include "engine/host/Preferences.h"

using namespace Engine;

namespace {

constexpr double kSecondsPerDay = 86400;

} // namespace

std::string LocalCacheUtility::SaveData::ToString() const {
    return Format("SaveData[ time={0} data={1} ]", time, data);
}

void LocalCacheUtility::SaveFloat(const std::string& key, float value) {
    Preferences::SetFloat(key, value);
}

float LocalCacheUtility::GetFloat(const std::string& key) {
    return Preferences::GetFloat(key);
}

void LocalCacheUtility::SaveInt(const std::string& key, int value) {
    Preferences::SetInt(key, value);
}

int LocalCacheUtility::GetInt(const std::string& key) {
    return Preferences::GetInt(key);
}

void LocalCacheUtility::SaveString(const std::string& key, const std::string& value) {
    Preferences::SetString(key, value);
}

std::string LocalCacheUtility::GetString(const std::string& key) {
    return Preferences::GetString(key);
}

bool LocalCacheUtility::HasKey(const std::string& key) {
    return Preferences::HasKey(key);
}

void LocalCacheUtility::DeleteKey(const std::string& key) {
    Preferences::DeleteKey(key);
}

void LocalCacheUtility::DeleteAll() {
    Preferences::DeleteAll();
}

void LocalCacheUtility::SaveAll() {
    Preferences::Save();
}

void LocalCacheUtility::SaveTimeData(const std::string& key, const std::string& data, int seconds) {
    // An expiry beyond the last stamp stays at the last stamp; wrapping round would make it long past.
    const int expiry = Math::ToInt(double(seconds) + GetTimeStamp());
    // With 60 seconds at stamp 1000, the stored time is 1060. A plain string saved under the same
    // key would be overwritten.
    SaveString(key, Json(Json::Object{{"time", expiry}, {"data", data}}).Dump());
}

std::optional<LocalCacheUtility::SaveData> LocalCacheUtility::GetTimeData(const std::string& key) {
    const std::string text = GetString(key);
    // An absent key reads as an empty text, so it gives none without an error in the log.
    if (text.empty()) return std::nullopt;
    try {
        const Json entry = Json::Parse(text, key).AsObject();
        SaveData result{entry.GetInt("time")};
        // Null or missing data stays none, which callers can tell from an empty text.
        if (!entry["data"].IsNull()) result.data = entry.GetString("data");
        return result;
    } catch (const std::exception& failure) {
        Log::Error("LocalCacheUtility::GetTimeData() {0}", failure);
        return std::nullopt;
    }
}

void LocalCacheUtility::SaveDay(const std::string& key, int days) {
    // Days below 1 count as 1. For 3 days the mark lasts 2 * 86400 = 172800 seconds; the product
    // is a double, so many days cannot overflow an int before the conversion.
    SaveTimeData(key, "", Math::ToInt((std::max(days, 1) - 1) * kSecondsPerDay));
}

bool LocalCacheUtility::GetDay(const std::string& key) {
    const int now = GetTimeStamp();
    const std::optional<SaveData> entry = GetTimeData(key);
    // At the expiry stamp itself the entry already counts as expired, which is why a mark of 1 day
    // is never seen here.
    return entry && now < entry->time;
}

bool LocalCacheUtility::GetSameDay(const std::string& key) {
    // A mark from SaveDay with 1 day carries the stamp of its saving, so it matches for the rest
    // of that local day.
    const auto dayOf = [](int stamp) { return StampToDateTime(ToText(stamp)).day(); };
    const std::optional<SaveData> entry = GetTimeData(key);
    return entry && dayOf(entry->time) == dayOf(GetTimeStamp());
}

int LocalCacheUtility::GetTimeStamp() {
    return static_cast<int>(DateTime::utcNow().unixSeconds());
}

DateTime LocalCacheUtility::StampToDateTime(const std::string& timeStamp) {
    // The shift to local time comes before the seconds are added, so summer time on the stamp's
    // own date plays no part.
    return DateTime().ToLocalTime().AddSeconds(static_cast<double>(Strings::ParseInt64(timeStamp)));
}
