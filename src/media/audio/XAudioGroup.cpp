/*
 * Plays sounds through pooled players and takes each player back when its sound has ended. A play
 * draws a player from AudioManager's pool, hangs it below the group and appends it to
 * m_AudioObjects, which keeps that list in order of age. OnUpdate first collects the ended plays
 * and then handles them one by one, because an onAudioFinish listener may change the list
 * meanwhile.
 */
#include "media/audio/XAudioGroup.h"

#include "assets/AssetUtility.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"
#include "media/audio/AudioManager.h"
#include "media/audio/XAudioPool.h"

using namespace Engine;

namespace {

constexpr int kFramesBetweenChecks = 5;

} // namespace

int XAudioGroup::ActiveAudioCount() const {
    return int(std::ranges::count_if(m_AudioObjects, [](const auto& player) { return !player->IsActive(); }));
}

int XAudioGroup::PlayAudio(const std::string& assetName, float volume, float delay) {
    return PlayAsset(assetName, std::nullopt, volume, delay);
}

int XAudioGroup::PlayAudio(const std::string& assetName, Vector3 position, float volume, float delay) {
    return PlayAsset(assetName, position, volume, delay);
}

int XAudioGroup::PlayAudio(const Ref<AudioClip>& ac, float volume, float delay) {
    return PlayClip(*ac, volume, delay)->playId;
}

int XAudioGroup::PlayAudio(const Ref<AudioClip>& ac, Vector3 position, float volume, float delay) {
    const Ref<XAudioObject> player = PlayClip(*ac, volume, delay);
    player->Set3DPosition(position);
    return player->playId;
}

int XAudioGroup::PlayAsset(const std::string& assetName, std::optional<Vector3> position, float volume, float delay) {
    // Tested before a player is taken, so an unknown name does not cut the sound that a group
    // without isMulti is playing.
    if (!AssetManagement::AssetUtility::Contains(assetName)) return -1;
    // The play that goes on keeps its volume, position and delay; the arguments of this call are
    // dropped.
    if (const Ref<XAudioObject> holder = isOnly ? GetAuidoByName(assetName) : nullptr) return holder->playId;
    const Ref<XAudioObject> player = GetGenAudioObject();
    player->Play(assetName, volume, delay);
    // Must follow Play, which sets the source back to flat sound.
    if (position) player->Set3DPosition(*position);
    return player->playId;
}

Ref<XAudioObject> XAudioGroup::PlayClip(AudioClip& clip, float volume, float delay) {
    const Ref<XAudioObject> player = GetGenAudioObject();
    player->Play(Ref(&clip), volume, delay);
    return player;
}

Ref<XAudioObject> XAudioGroup::GetGenAudioObject() {
    RequireAlive();
    // The pool hands the same player straight back, with a new object if a script has destroyed its own.
    if (!isMulti) RemoveAuido(1);
    const Ref<XAudioObject> player = AudioManager::s_AudioPool()->Get();
    player->set_audioMixerGroup(audioMixerGroup);
    player->transform()->SetParent(transform());
    player->audioSource()->set_loop(m_isLoop);
    m_AudioObjects.push_back(player);
    return player;
}

void XAudioGroup::OnUpdate() {
    // An empty group leaves here, so OnAllPlayEnd runs once when a check empties the list and not
    // again while the group is idle. Clear between two checks does not lead to it.
    if (Time::frameCount() % kFramesBetweenChecks != 0 || m_AudioObjects.empty()) return;
    for (const EndedPlay& play : CheckAudioObject()) OnPlayEnd(play);
    // A listener may have destroyed the group during the loop.
    if (m_AudioObjects.empty() && !IsDestroyed()) OnAllPlayEnd();
}

std::vector<XAudioGroup::EndedPlay> XAudioGroup::CheckAudioObject() const {
    std::vector<EndedPlay> ended;
    for (const Ref<XAudioObject>& player : m_AudioObjects)
        if (player->IsEnd() || !player->IsActive()) ended.push_back({player, player->playId});
    return ended;
}

// A listener may clear the group, or play on it and so put the player to a new use.
void XAudioGroup::OnPlayEnd(const EndedPlay& play) {
    if (StillHolds(play)) Guarded(this, "onAudioFinish", [&] { onAudioFinish(play.player->assetName()); });
    if (StillHolds(play)) Delete(play.player);
}

// The id is needed because players are reused: if a listener clears play 7 and the same player
// comes back as play 8, the player is in the list but the ended play is not.
bool XAudioGroup::StillHolds(const EndedPlay& play) const {
    return play.player->playId == play.playId && std::ranges::count(m_AudioObjects, play.player) > 0;
}

// Takes the reference by value, since RemoveAuido passes the list's own front element, which the
// erase would overwrite or destroy before the release.
void XAudioGroup::Delete(Ref<XAudioObject> player) {
    std::erase(m_AudioObjects, player);
    AudioManager::s_AudioPool()->Release(player);
}

void XAudioGroup::Pause() {
    if (!m_AudioObjects.empty()) m_isPauseState = true;
    for (const Ref<XAudioObject>& player : m_AudioObjects) player->Pause();
}

void XAudioGroup::UnPause() {
    if (!m_AudioObjects.empty()) m_isPauseState = false;
    for (const Ref<XAudioObject>& player : m_AudioObjects) player->UnPause();
}

void XAudioGroup::Clear() {
    // Reset here because UnPause leaves the flag alone once the list is empty.
    m_isPauseState = false;
    RemoveAuido(AudioCount());
}

void XAudioGroup::RemoveAuido(int count) {
    for (; count > 0 && !m_AudioObjects.empty(); --count) Delete(m_AudioObjects.front());
}

void XAudioGroup::RemoveAuidoByName(const std::string& assestName) {
    if (const Ref<XAudioObject> player = GetAuidoByName(assestName)) Delete(player);
}

// A clip that was given directly has no asset name and so is never found.
Ref<XAudioObject> XAudioGroup::GetAuidoByName(const std::string& assestName) const {
    for (const Ref<XAudioObject>& player : m_AudioObjects)
        if (player->assetName() == assestName) return player;
    return nullptr;
}
