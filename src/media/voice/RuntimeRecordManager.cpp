/*
 * Records from the first microphone, writes the recording to a wave file, and decodes stored MP3
 * messages for playback. StartRecord and StopRecord share the clip and the recording flag. The
 * position that StopRecord gives has to be passed on to SaveToWav, which cuts the clip there. The
 * playing itself is left to RuntimeVoiceManager.
 */
#include "media/voice/RuntimeRecordManager.h"

#include "core/XLogger.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/Wave.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/scene/Frame.h"
#include "media/voice/RuntimeVoiceManager.h"
#include "media/voice/VoiceUtils.h"

using namespace Engine;

namespace {

/// A message comes from another player, who must not be able to fill the memory with it.
constexpr int kLongestMessageSeconds = 60;

GameStatic<Ref<RuntimeRecordManager>> s_Instance;

} // namespace

RuntimeRecordManager::RuntimeRecordManager() : m_DeviceName(GetDevice()) {
    XLogger::DEBUG_Format("deviceName:{0}", m_DeviceName);
}

Ref<RuntimeRecordManager> RuntimeRecordManager::Instance() {
    if (!*s_Instance) *s_Instance = New<RuntimeRecordManager>();
    return *s_Instance;
}

std::string RuntimeRecordManager::GetDevice() const {
    const std::vector<std::string> devices = Microphone::devices();
    return devices.empty() ? "" : devices.front();
}

Ref<AudioClip> RuntimeRecordManager::StartRecord() {
    // A microphone may be connected after this object was made, so an empty name is looked up
    // again.
    if (m_DeviceName.empty()) m_DeviceName = GetDevice();
    if (m_IsRecording || m_DeviceName.empty()) {
        XLogger::DEBUG_Format("IsRecording now or deviceName is null");
        // A second start leaves the running recording alone and gives its clip.
        return m_AudioClip;
    }
    m_AudioClip = Microphone::Start(m_DeviceName, maxLength, m_Frequency);
    // If the microphone gives no clip, the flag stays false and a later StopRecord reports that
    // nothing was recorded.
    m_IsRecording = m_AudioClip != nullptr;
    return m_AudioClip;
}

int RuntimeRecordManager::StopRecord(Ref<AudioClip>& clip) {
    clip = nullptr;
    if (!m_IsRecording) {
        XLogger::DEBUG_Format("no audio recording now");
        return 0;
    }
    // Read before End, while the recording that it refers to still runs.
    const int position = Microphone::position();
    Microphone::End();
    m_IsRecording = false;
    // At position 0 no sample has arrived, so `clip` stays null, as it does when no recording was
    // running.
    if (position != 0) clip = m_AudioClip;
    return position;
}

void RuntimeRecordManager::SaveToWav(const AudioClip& clip, const std::string& path, int samplePosition) const {
    File file(path, File::Mode::Write);
    WriteData(file, clip, samplePosition);
}

void RuntimeRecordManager::WriteData(File& file, const AudioClip& clip, int samplePosition) const {
    // Leaves out the unused rest of the clip, which would otherwise follow the message as silence.
    const std::vector<float> data = clip.GetData(0, samplePosition);
    std::vector<int16_t> samples(data.size());
    VoiceUtils::ToShortArray(data, samples);
    file.Write(Wave::Encode(samples, clip.channels(), clip.frequency()));
    file.Close();
}

Ref<AudioClip> RuntimeRecordManager::ReadAudioClip(const std::string& path) const {
    try {
        // The Error is caught below, so a missing file ends like a failed decoding: a log line and
        // a null clip.
        if (!Files::Exists(path)) Fail("path not found:{}", path);
        return AudioClip::Decode(path, Files::ReadBytes(path), MediaFormat::Mp3, kLongestMessageSeconds);
    } catch (const Error& failure) {
        XLogger::ERROR_Format("{0}", failure.what());
        return nullptr;
    }
}

void RuntimeRecordManager::PlayRecord(const std::string& name, float voiceSec) const {
    PlayRecord(ReadAudioClip(name), voiceSec);
}

// Null is what ReadAudioClip gives on failure, and playback is then skipped.
void RuntimeRecordManager::PlayRecord(const Ref<AudioClip>& clip, float voiceSec) const {
    if (clip)
        RuntimeVoiceManager::instance()->PlayVoice(clip, voiceSec);
    else
        XLogger::DEBUG_Format("playclip null");
}

void RuntimeRecordManager::SetPlayCompelete(Callback<void()> onComplete) const {
    RuntimeVoiceManager::instance()->SetPlayComplete(std::move(onComplete));
}
