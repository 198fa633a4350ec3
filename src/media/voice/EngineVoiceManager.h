#pragma once

#include "media/voice/VoicePhpManager.h"

namespace Engine {
class AudioClip;
}

/// Voice messages, for the scripts: permission, recording and upload, download and playback.
class EngineVoiceManager : public Engine::Counted {
public:
    /// A message that the server has stored.
    class VoiceItem : public Engine::Counted {
    public:
        std::string content = "This is Voice";
        /// The id to download it with.
        std::string fid;
        float second = 0;
    };

    using FinishAction = Engine::Callback<void(Ref<VoiceItem> item)>;
    using FailureAction = Engine::Callback<void(std::string code)>;

    HOST_ONLY EngineVoiceManager() = default;
    static Ref<EngineVoiceManager> instance();

    /// The pattern of the upload query.
    static std::string sf;

    FinishAction m_OnUploadFinish;
    /// "100": nothing was recorded. "101": the same download again within a second. "102": an empty download.
    /// Any other code is the server's refusal of an upload.
    FailureAction m_OnUploadFailed;
    /// Of the last download.
    std::string m_CurrentVoiceId;

    /// Takes "player_id", "player_name" and "server_id" from a JSON object, and the recordings' frequency in hertz.
    void loginSdk(const std::string& jsonStr, int frequency);
    void SetHold(FinishAction func) { m_OnUploadFinish = std::move(func); }
    void SetErrHold(FailureAction func) { m_OnUploadFailed = std::move(func); }
    void SetPlayComplete(Engine::Callback<void()> onPlayComplete);

    /// Both give 0 when recording is allowed. Otherwise they ask the player, whose answer a later call shows.
    int RequestPermissions();
    int RequestAppPermissions();

    /// Without the permission it only asks for that.
    void StartRecord();
    /// True when an upload has begun.
    bool StopRecord(bool isUpload);

    /// Downloads a message and plays it.
    void DownVoice(const std::string& fileId, float voiceSec);
    /// Plays the last download again.
    void PlayVoice(float voiceSec);
    void StopVoice();
    /// Despite the name, how loud messages play: from 1 to 5.
    void SetMicVolume(float vol);

    /// The signed queries.
    std::string CreateUpUrlParam() const;
    std::string CreateDownUrlParam(const std::string& id) const;

    using TextResponse = VoicePhpManager::TextResponse;
    using BytesResponse = VoicePhpManager::BytesResponse;
    /// The bare requests: with a signed query, or with the text of a JSON object from which one is made.
    static void UpLoadVoice(const std::string& paramStr, TextResponse response, Engine::Bytes bytes);
    static void DownLoadVoice(const std::string& paramStr, BytesResponse response);
    static void UpLoadVoiceJson(const std::string& param, TextResponse response, Engine::Bytes bytes);
    static void DownLoadVoiceJson(const std::string& param, BytesResponse response);

    /// Scripts call these three, which have no effect.
    void OnAppPause(bool /*pauseStatus*/) {}
    void SetSpeakerVolume(int /*vol*/) {}
    void SetMaxMessageLength(int /*time*/) {}

private:
    void OnUploadReply(const std::string& text, float seconds);
    void OnDownloaded(const std::string& fileId, const std::optional<Engine::Bytes>& data, float voiceSec);

    std::string m_strPlayerId;
    std::string m_strPlayerName;
    std::string m_strServerId;
    /// The game time at which the last download began.
    float m_CurrentTime = 0;
};
