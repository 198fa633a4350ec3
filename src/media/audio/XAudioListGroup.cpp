/*
 * Steps through lists of asset names on top of the end check in XAudioGroup. PlayAudio stores the
 * list and starts a name, unless a player still holds the current one. When the check has emptied
 * the group, OnAllPlayEnd moves on through PlayNext, which goes forward once, draws at random or
 * runs in a circle.
 */
#include "media/audio/XAudioListGroup.h"

#include "core/XLogger.h"
#include "engine/base/Random.h"
#include "engine/lua/LuaValue.h"

using namespace Engine;

void XAudioListGroup::SwitchPlayAudio(const Names& assetNames) {
    m_OldAssetNames = m_AssetNames;
    m_OldCurrPlayIndex = m_CurrPlayIndex;
    PlayAudio(assetNames);
}

void XAudioListGroup::ResetOldPlay() {
    // Restored before the play, since PlayAudio may test whether the name at this place is still
    // held.
    m_CurrPlayIndex = m_OldCurrPlayIndex;
    PlayAudio(m_OldAssetNames);
    m_CurrPlayIndex = 0;
    m_OldAssetNames.reset();
}

// The range test comes first because CurrentName indexes the list unchecked, and the place can be
// -1 or lie beyond a shorter list.
bool XAudioListGroup::HoldsCurrentName() const {
    return m_CurrPlayIndex >= 0 && m_CurrPlayIndex < NameCount() && GetPlaying(CurrentName());
}

XAudioGroup::Names XAudioQueueGroup::SetAssetNames(const Names& a, const Names& b) const {
    if (!a || !b) return a ? a : b;
    std::vector<std::string> merged = *a;
    merged.insert(merged.end(), b->begin(), b->end());
    return merged;
}

void XAudioQueueGroup::PlayAudio(const Names& assetNames) {
    m_AssetNames = SetAssetNames(m_AssetNames, assetNames);
    if (HoldsCurrentName()) return;
    m_CurrPlayIndex = -1;
    PlayNext();
}

void XAudioQueueGroup::PlayNext() {
    while (++m_CurrPlayIndex < NameCount()) {
        const std::string name = CurrentName();
        if (name.empty()) continue;
        if (XAudioGroup::PlayAudio(name) != -1) return;
        XLogger::DEBUG_Format("<color=#FF0000FF>引导音效资源缺失：{0}</color>", name);
        // Stepping back makes up for the erased entry: dropping index 1 of three leaves 0, and the
        // loop's increment lands on the former third name, now at 1.
        m_AssetNames->erase(m_AssetNames->begin() + m_CurrPlayIndex--);
    }
    m_CurrPlayIndex = -1;
    m_AssetNames.reset();
}

void XAudioRandomCycleGroup::PlayAudio(const Names& assetNames, float /*volume*/, bool isloop, float startDelay) {
    m_isLoop = isloop;
    m_AssetNames = assetNames;
    if (NameCount() == 0) return;
    // This draw only decides whether a sound already held may go on; PlayNext draws afresh.
    m_CurrPlayIndex = Random::RangeInt(0, NameCount());
    if (!HoldsCurrentName()) PlayNext(startDelay);
}

void XAudioRandomCycleGroup::PlayAudio(const LuaTable& tab, float volume, bool isloop, float startDelay) {
    std::vector<std::string> names;
    for (const auto& [key, value] : tab.Entries()) names.push_back(tab.Get<std::string>(key));
    PlayAudio(Names(std::move(names)), volume, isloop, startDelay);
}

void XAudioRandomCycleGroup::OnAllPlayEnd() {
    m_isLoop = false;
    PlayNext(0);
}

void XAudioRandomCycleGroup::PlayNext(float delay) {
    // Also true for an empty list, so the loop below has a name to find.
    if (!m_AssetNames || std::ranges::all_of(*m_AssetNames, &std::string::empty)) return;
    m_CurrPlayIndex = Random::RangeInt(0, NameCount());
    while (CurrentName().empty()) {
        m_CurrPlayIndex = Random::RangeInt(0, NameCount());
        delay = 0;
    }
    XAudioGroup::PlayAudio(CurrentName(), 1, delay);
}

void XAudioRepCycleGroup::PlayAudio(const Names& assetNames) {
    m_AssetNames = assetNames;
    if (HoldsCurrentName()) return;
    m_CurrPlayIndex = -1;
    PlayNext();
}

void XAudioRepCycleGroup::PlayNext() {
    // Counting the tries ends the search when all names are empty.
    for (int tried = 0; tried < NameCount(); ++tried) {
        m_CurrPlayIndex = (m_CurrPlayIndex + 1) % NameCount();
        if (CurrentName().empty()) continue;
        XAudioGroup::PlayAudio(CurrentName());
        return;
    }
}
