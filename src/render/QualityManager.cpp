/*
 * Holds the current, previous and custom levels in one record, which is made and filled from the
 * preferences when something first asks for it. A change goes to that record first, then to the
 * listeners, and last to the preferences. Custom levels take the same path, but reach the
 * preferences only through SaveCustomQuality.
 */
#include "render/QualityManager.h"

#include "core/LocalCacheUtility.h"
#include "core/XLogger.h"
#include "engine/base/Json.h"
#include "engine/scene/Frame.h"

using namespace Engine;
using QualityLevel = QualityManager::QualityLevel;

Event<void(QualityLevel, QualityLevel)> QualityManager::onChange;
Event<void(int, int)> QualityManager::onChangeEx;

namespace {

struct Levels {
    QualityLevel current = QualityLevel::None;
    QualityLevel last = QualityLevel::None;
    Ref<QualityManager::CustomLevels> custom;
};

GameStatic<Levels> s_Levels;

// The events are plain statics, so their listeners have to be dropped by hand when the game shuts
// down.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    QualityManager::onChange.Clear();
    QualityManager::onChangeEx.Clear();
});

Levels& Loaded() {
    if (!s_Levels.IfMade()) QualityManager::LoadSaveQuality();
    return *s_Levels;
}

void Announce() {
    QualityManager::onChange(QualityManager::lastLevel(), QualityManager::currentLevel());
    QualityManager::onChangeEx(QualityManager::lastLevelInt(), QualityManager::currentLevelInt());
}

} // namespace

QualityLevel QualityManager::currentLevel() {
    return Loaded().current;
}

QualityLevel QualityManager::lastLevel() {
    return Loaded().last;
}

Ref<QualityManager::CustomLevels> QualityManager::qualityMap() {
    return Loaded().custom;
}

void QualityManager::SetQuality(QualityLevel level, bool isSendEvent, bool isSave) {
    Levels& levels = Loaded();
    if (level == levels.current) return;
    // From `Low` to `High`, `last` becomes `Low` and `current` becomes `High`. Both are stored
    // before the listeners run, since Announce reads them back from the record.
    levels.last = std::exchange(levels.current, level);
    if (isSendEvent) Announce();
    // Writes the level in force once the listeners have returned, which differs from `level` if
    // one of them has set another.
    if (isSave) LocalCacheUtility::SaveInt(CACHEKEY, currentLevelInt());
}

void QualityManager::SetCustomQuality(const std::string& qualityName, QualityLevel level, bool isSendEvent) {
    Ref<CustomLevels>& custom = Loaded().custom;
    if (!custom) custom = New<CustomLevels>();
    if (const QualityLevel* old = custom->Find(qualityName); old && *old == level) return;
    custom->Set(qualityName, level);
    if (isSendEvent) Announce();
}

QualityLevel QualityManager::GetCustomQuality(const std::string& qualityName, QualityLevel level) {
    if (const Ref<CustomLevels> custom = qualityMap()) custom->TryGetValue(qualityName, level);
    return level;
}

void QualityManager::SaveCustomQuality() {
    const Ref<CustomLevels> custom = qualityMap();
    if (!custom) return;
    Json::Array list;
    for (const auto& [name, level] : *custom) list.emplace_back(Json::Object{{"name", name}, {"level", int(level)}});
    LocalCacheUtility::SaveString(CACHEKEY_CUSTOM, Json(Json::Object{{"list", std::move(list)}}).Dump());
}

void QualityManager::LoadSaveQuality() {
    const auto saved = QualityLevel(LocalCacheUtility::GetInt(CACHEKEY));
    // Touching `s_Levels` makes the record. This must come before SetCustomQuality below, whose
    // call of Loaded would otherwise start loading again, without end.
    s_Levels->current = saved == QualityLevel::None ? QualityLevel::Low : saved;

    const std::string text = LocalCacheUtility::GetString(CACHEKEY_CUSTOM);
    if (text.empty()) return;
    // A broken record is logged and loading ends there: the entries read before the failing one
    // stay in force.
    try {
        const Json record = Json::Parse(text, CACHEKEY_CUSTOM);
        for (const Json& entry : record.At("list").AsArray())
            SetCustomQuality(entry.At("name").AsString(), entry.GetInt("level"), false);
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("QualityManager::LoadSaveQuality {0}", failure.what());
    }
}
