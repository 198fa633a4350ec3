/*
 * Drives one audio source through one play after another. BeginPlay ends the play before and takes
 * a new id; a named asset then comes from the cache at once or later through a loader, and
 * StartClip sounds it. BeginPlay and Release both go through DropClip, which gives the taken asset
 * back. Init must run before the first Play, which uses the source unchecked.
 */
#include "media/audio/XAudioObject.h"

#include "assets/AssetUtility.h"
#include "engine/scene/Frame.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

int s_guid = 1;
const ShutdownTask s_Reset(ShutdownStage::Game, [] { s_guid = 1; });

} // namespace

void XAudioObject::Init(const Ref<SceneObject>& go) {
    m_AudioSource = go->GetOrAddComponent<AudioSource>();
    m_AudioSource->playOnEnable = false;
    m_SceneObject = go;
}

void XAudioObject::Play(const std::string& assetName, float volume, float delay) {
    // The id stays the same too, as this counts as the same play.
    if (assetName == m_AssetName) return set_volume(volume);
    BeginPlay(assetName, volume, delay);
    // Set after BeginPlay, whose DropClip clears the name.
    m_AssetName = assetName;
    LoadClip();
}

void XAudioObject::Play(const Ref<AudioClip>& ac, float volume, float delay) {
    BeginPlay(ac->name(), volume, delay);
    StartClip(ac);
}

void XAudioObject::BeginPlay(const std::string& name, float volume, float startDelay) {
    DropClip();
    playId = ++s_guid;
    delay = startDelay;
    set_volume(volume);
    m_SceneObject->set_name(name);
    m_AudioSource->spatialBlend = 0;
}

void XAudioObject::LoadClip() {
    const std::string& name = *m_AssetName;
    if (AssetCache::ContainsRawObject(name)) {
        // The type is tested before the clip is taken, so an asset of another type leaves nothing
        // to give back.
        m_IsLoadError = !AssetCache::GetCacheRawObject(name).As<AudioClip>();
        if (!m_IsLoadError) StartClip(m_TakenClip = AssetCache::GetRawObject<AudioClip>(name));
    } else if (const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<AudioClip>(name)) {
        m_Loader = loader;
        WhenLoaded(loader, {this, &XAudioObject::OnClipLoaded});
    }
}

void XAudioObject::OnClipLoaded(const Ref<AssetInternalLoader>& loader) {
    // DropClip resets m_Loader, so a load that a later play or a release has overtaken no longer
    // matches.
    if (m_Loader != loader) return;
    // Plays of one asset share a loader, on which this player may be listening more than once.
    m_Loader.Reset();
    m_IsLoadError = !loader->Error().empty() || !loader->GetRawObject().As<AudioClip>();
    if (!m_IsLoadError && m_AudioSource) StartClip(m_TakenClip = loader->GetRawObject<AudioClip>());
}

void XAudioObject::StartClip(const Ref<AudioClip>& clip) {
    m_AudioSource->set_clip(clip);
    // The delay counts from here and not from Play: a load of 2 seconds and a delay of 1 make 3.
    m_AudioSource->PlayDelayed(delay);
}

void XAudioObject::Set3DPosition(Vector3 position) {
    transform()->set_position(position);
    m_AudioSource->spatialBlend = 1;
}

bool XAudioObject::HoldsCachedClip() const {
    return m_AudioSource->clip() && AssetCache::ContainsRawObject(m_AudioSource->clip());
}

void XAudioObject::Pause() {
    if (!HoldsCachedClip()) return;
    m_IsPause = true;
    m_AudioSource->Pause();
}

void XAudioObject::UnPause() {
    if (!HoldsCachedClip()) return;
    m_IsPause = false;
    m_AudioSource->UnPause();
}

bool XAudioObject::IsEnd() const {
    if (m_IsLoadError || !m_AudioSource) return true;
    // A missing clip means that the load is still running, and a paused source does not play
    // either, so neither counts as an end.
    return !m_AudioSource->isPlaying() && m_AudioSource->clip() != nullptr && !m_IsPause;
}

bool XAudioObject::IsActive() const {
    return !m_AudioSource->isPlaying() || m_AudioSource->clip();
}

void XAudioObject::Release() {
    DropClip();
    m_AudioSource->set_loop(false);
    m_AudioSource->outputGroup = nullptr;
    delay = 0;
}

void XAudioObject::DropClip() {
    m_AudioSource->set_clip(nullptr);
    // Emptying the member first means that a second call has nothing to give back.
    const Ref<AudioClip> taken = std::exchange(m_TakenClip, nullptr);
    if (taken && AssetCache::ContainsRawObject(taken)) AssetUtility::DestroyAsset(taken);
    m_Loader.Reset();
    m_AssetName.reset();
    m_IsLoadError = m_IsPause = false;
}
