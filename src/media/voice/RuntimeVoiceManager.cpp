/*
 * Plays one voice clip at a time on a single audio source whose object outlives scene changes, and
 * reports the end by a timer instead of by the audio. PlayVoice starts the clip and its timer, and
 * StopVoice cancels both. A volume set in between is only stored, and takes effect at the next
 * PlayVoice.
 */
#include "media/voice/RuntimeVoiceManager.h"

#include "engine/base/Math.h"
#include "engine/scene/Frame.h"
#include "media/voice/EngineVoiceManager.h"

using namespace Engine;

namespace {

constexpr float kQuietest = 1, kLoudest = 5;
constexpr float kShortestSeconds = 2, kLongestSeconds = 8;

GameStatic<Ref<RuntimeVoiceManager>> s_Instance;

} // namespace

Ref<RuntimeVoiceManager> RuntimeVoiceManager::instance() {
    if (!*s_Instance) {
        const Ref<SceneObject> object = SceneObject::Create("RuntimeVoiceManager");
        object->KeepAcrossScenes();
        *s_Instance = object->AddComponent<RuntimeVoiceManager>();
    }
    return *s_Instance;
}

void RuntimeVoiceManager::OnCreate() {
    m_AudioSource = AddComponent<AudioSource>();
}

void RuntimeVoiceManager::OnDestroy() {
    EngineVoiceManager::instance()->m_OnUploadFailed = nullptr;
    EngineVoiceManager::instance()->m_OnUploadFinish = nullptr;
}

void RuntimeVoiceManager::PlayVoice(const Ref<AudioClip>& clip, float voiceSec) {
    if (!m_AudioSource) return;
    m_AudioSource->Stop();
    m_Volume = Math::Clamp(m_Volume, kQuietest, kLoudest);
    m_AudioSource->PlayOneShot(clip, m_Volume);
    // A voiceSec of 3.4 gives 3 + 1 = 4 seconds; 0.5 gives 1, raised to 2; 9 gives 10, lowered to
    // 8.
    CallAfter(Math::Clamp(float(Math::ToInt(voiceSec)) + 1, kShortestSeconds, kLongestSeconds),
              &RuntimeVoiceManager::Complete);
}

void RuntimeVoiceManager::StopVoice() {
    CancelAllCalls();
    if (m_AudioSource) m_AudioSource->Stop();
}

void RuntimeVoiceManager::SetAudioVolume(float vol) {
    if (!m_AudioSource) return;
    m_AudioSource->set_volume(1);
    m_Volume = vol;
}
