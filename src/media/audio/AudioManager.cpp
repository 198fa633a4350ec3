/*
 * Runs the game's sound from one object that the static methods create on first use. Init loads
 * the mixer and indexes its groups by name. AddGroup depends on that index: it ties each new
 * XAudioGroup to a mixer group and files it in a second map under its own name. Volume calls act
 * on the mixer's parameters and fail until the mixer is there, while saved volumes lie in the
 * local cache and can be read without it.
 */
#include "media/audio/AudioManager.h"

#include "assets/AssetUtility.h"
#include "core/LocalCacheUtility.h"
#include "core/XLogger.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Math.h"
#include "engine/tween/Tweens.h"
#include "media/audio/XAudioGroup.h"
#include "media/audio/XAudioPool.h"

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

constexpr const char* kMixerAsset = "RUdarAudioMixer.mixer";
constexpr float kNoSuchVolume = -999;
constexpr float kDefaultTweenSeconds = 5;

GameStatic<Ref<AudioManager>> s_AudioManager;

// Uses find, not the map's index operator, so that asking for an unknown name gives null and
// leaves no empty entry behind.
template <class T> Ref<T> Lookup(const std::map<std::string, Ref<T>>& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

} // namespace

AudioManager& AudioManager::Instance() {
    Ref<AudioManager>& instance = *s_AudioManager;
    if (instance == nullptr) {
        const Ref<SceneObject> object = SceneObject::Create("AudioManager");
        object->KeepAcrossScenes();
        instance = object->AddComponent<AudioManager>();
    }
    return *instance;
}

// The listener gets a child object of its own, so that following a target moves the listener alone
// and not the groups and the pool, which hang below the same manager.
void AudioManager::OnCreate() {
    m_Listener = AddChild("AudioListener");
    m_Listener->AddComponent<AudioListener>();
    m_AudioPool = New<XAudioPool>(AddChild("AudioPool"));
}

Ref<Transform> AudioManager::AddChild(const std::string& name) {
    const Ref<Transform> child = SceneObject::Create(name)->transform();
    child->SetParent(transform());
    return child;
}

void AudioManager::OnUpdate() {
    // Without a target the listener stays where it was last put.
    if (m_followTarget) m_Listener->set_position(m_followTarget->position());
}

Routine AudioManager::Init() {
    return Instance().LoadRoutine();
}

Routine AudioManager::LoadRoutine() {
    const auto loader = AssetManagement::AssetUtility::LoadAsset<AudioMixer>(kMixerAsset);
    // With no loader the routine ends here, and the success flag and the group index stay as they
    // were.
    if (!loader) co_return;
    loader->Update();
    co_await loader;

    // Loading without an error is not enough: an asset of another type is turned away here too,
    // and the log then gives a text of its own because the loader has none.
    const bool isMixer = loader->Error().empty() && loader->GetRawObject().As<AudioMixer>();
    if (!isMixer) {
        XLogger::ERROR_Format("AudioManager::Start loaded AudioMixer {0} ",
                              loader->Error().empty() ? "the asset is no mixer" : loader->Error());
        co_return;
    }
    m_AudioMixer = loader->GetRawObject<AudioMixer>();
    m_IsInitSuccessful = true;
    IndexMixerGroups();
}

void AudioManager::IndexMixerGroups() {
    // A further load starts from an empty index. Groups made earlier keep the mixer group that
    // they were given.
    m_AudioMixerGroupMap.clear();
    // On a repeated name emplace keeps the first group; the later one is logged and cannot be
    // reached by name.
    for (const Ref<AudioMixerGroup>& group : m_AudioMixer->FindMatchingGroups("Master"))
        if (!m_AudioMixerGroupMap.emplace(group->name(), group).second)
            XLogger::ERROR_Format("AudioManager::Start m_AudioMixerGroupMap exist key={0} ", group->name());
}

bool AudioManager::isInitSuccessful() {
    return Instance().m_IsInitSuccessful;
}

void AudioManager::set_isInitSuccessful(bool successful) {
    Instance().m_IsInitSuccessful = successful;
}

Ref<XAudioPool> AudioManager::s_AudioPool() {
    return Instance().m_AudioPool;
}

void AudioManager::set_s_AudioPool(const Ref<XAudioPool>& pool) {
    Instance().m_AudioPool = pool;
}

Ref<Transform> AudioManager::followTarget() {
    return Instance().m_followTarget;
}

void AudioManager::set_followTarget(const Ref<Transform>& target) {
    Instance().m_followTarget = target;
}

// The mixer group is looked up first, so before the mixer has loaded each call ends in the first
// warning and gives null. A wrong type is handled more strictly than a missing or taken name: it
// goes to Fail, before any object is made.
Ref<XAudioGroup> AudioManager::AddGroup(const std::string& groupName, const std::string& mixerGroupName,
                                        const Type& groupType, bool isMulti, bool isOnly) {
    const std::string kind(groupType.name);
    const Ref<AudioMixerGroup> mixerGroup = GetMixerGroup(mixerGroupName);
    if (!mixerGroup) {
        XLogger::WARNING_Format("AudioManager::AddAudioGroup  AudioMixerGroup not exist name={0}  type={1}",
                                mixerGroupName, kind);
        return nullptr;
    }
    if (GetGroup(groupName)) {
        XLogger::WARNING_Format("AudioManager::AddAudioGroup  m_XAudioGroups already exist name={0}  type={1}",
                                groupName, kind);
        return nullptr;
    }
    if (!groupType.IsA(Reflect::ClassOf<XAudioGroup>())) Fail("{} is no kind of XAudioGroup", kind);

    // The child object is named after the type, not after groupName, so two groups of one kind
    // have objects of the same name. Only the map tells them apart.
    const Ref<XAudioGroup> group = Instance().AddChild(kind)->AddComponent(groupType).As<XAudioGroup>();
    group->isMulti = isMulti;
    group->isOnly = isOnly;
    group->audioMixerGroup = mixerGroup;
    return Instance().m_XAudioGroups[groupName] = group;
}

Ref<XAudioGroup> AudioManager::GetGroup(const std::string& groupName) {
    return Lookup(Instance().m_XAudioGroups, groupName);
}

Ref<AudioMixerGroup> AudioManager::GetMixerGroup(const std::string& mixerGroupName) {
    return Lookup(Instance().m_AudioMixerGroupMap, mixerGroupName);
}

void AudioManager::PlayGUIAudio(const std::string& assetName, float volume) {
    if (const Ref<XAudioGroup> group = GetGroup("Effect_GUIOther")) group->PlayAudio(assetName, volume);
}

void AudioManager::PlayTaskTalkAudio(const std::string& assetName) {
    if (const Ref<XAudioGroup> group = GetGroup("Effect_Track")) group->PlayAudio(assetName);
}

// Goes to Fail instead of giving null, which is why the callers use the result unchecked.
Ref<AudioMixer> AudioManager::Mixer() {
    if (!Instance().m_AudioMixer) Fail("the mixer {} has not been loaded", kMixerAsset);
    return Instance().m_AudioMixer;
}

bool AudioManager::IsGoodVolume(const std::string& name, float volume) {
    if (std::isfinite(volume)) return true;
    // insert reports true only for a name that is new to the set. Two NaN volumes for one
    // parameter log once; a NaN for another parameter logs again.
    if (Instance().m_RefusedVolumes.insert(name).second)
        XLogger::WARNING_Format("AudioManager: the volume {0} of {1} is not a finite number; {1} keeps its last volume",
                                volume, name);
    return false;
}

void AudioManager::SetVolume(const std::string& name, float volume, bool isSave) {
    // Asked for before anything else, so that a mixer that is not loaded stops the call before a
    // volume is saved.
    const Ref<AudioMixer> mixer = Mixer();
    if (!IsGoodVolume(name, volume)) return;
    if (isSave) LocalCacheUtility::SaveFloat(Format(SaveKey, name), volume);
    mixer->SetFloat(name, volume);
}

void AudioManager::SetTweenVolume(const std::string& name, float volume, float duration, bool isSave) {
    const Ref<AudioMixer> mixer = Mixer();
    if (!IsGoodVolume(name, volume)) return;
    // A duration of -2 becomes 0, and NaN becomes 5.
    duration = Math::ClampFinite(duration, 0, std::numeric_limits<float>::max(), kDefaultTweenSeconds);
    // Saves the target and not the moving value, so the preference is right even if the tween
    // never reaches its end.
    if (isSave) LocalCacheUtility::SaveFloat(Format(SaveKey, name), volume);
    // The tween outlives this call, so the lambda keeps its own reference to the mixer and its own
    // copy of the name.
    Tweens::Between(GetVolume(name), volume, duration,
                    [mixer = Mixer(), name](float value) { mixer->SetFloat(name, value); });
}

// Builds the same key as the setters: "Music" is read from "AudioManager.SetVolume.Music". The
// value is only returned; a caller that wants it heard must pass it to SetVolume.
float AudioManager::GetSaveVolume(const std::string& name) {
    return LocalCacheUtility::GetFloat(Format(SaveKey, name));
}

float AudioManager::GetVolume(const std::string& name) {
    float volume = 0;
    return Mixer()->GetFloat(name, volume) ? volume : kNoSuchVolume;
}
