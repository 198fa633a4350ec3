/*
 * Keeps five numbers for each id in one map and picks one by level, where adding refuses a known
 * id and setting overwrites it.
 */
#include "render/GlobalQualitySetting.h"

#include "core/XLogger.h"
#include "engine/scene/Frame.h"

using QualityLevel = QualityManager::QualityLevel;

namespace {

/// One value for each level from `SLow` on.
using Quality = std::array<int, 5>;

Engine::GameStatic<std::unordered_map<int, Quality>> s_QualityMap;

} // namespace

void GlobalQualitySetting::AddQuality(int id, int slow, int low, int mid, int high, int shigh) {
    if (s_QualityMap->contains(id))
        XLogger::ERROR_Format("GlobalQualitySetting.AddQuality 重复的数据 id={0}", id);
    else
        SetQualityValue(id, slow, low, mid, high, shigh);
}

void GlobalQualitySetting::SetQualityValue(int id, int slow, int low, int mid, int high, int shigh) {
    (*s_QualityMap)[id] = {slow, low, mid, high, shigh};
}

int GlobalQualitySetting::GetQuality(int id, int level) {
    const auto found = s_QualityMap->find(id);
    if (found == s_QualityMap->end() || level < int(QualityLevel::SLow) || level > int(QualityLevel::Shigh)) return -1;
    // `SLow` is 1, so the levels 1 to 5 read the places 0 to 4; the check above keeps `None` (0)
    // and `Invalid` (-1) from indexing before the array.
    return found->second[size_t(level - int(QualityLevel::SLow))];
}
