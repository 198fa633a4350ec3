/*
 * Records voice messages and uploads them as MP3 with a signed query, and downloads and plays
 * messages by their id. RuntimeRecordManager does the recording and reads the files,
 * RuntimeVoiceManager plays, and VoicePhpManager carries the requests. Results arrive later
 * through two callbacks, of which the one for failed uploads also reports failed downloads.
 * loginSdk has to come before an upload, because the query carries the player's identity. The
 * files for recording and download have fixed names, so each new message overwrites the one
 * before.
 */
#include "media/voice/EngineVoiceManager.h"

#include "core/AssetDefine.h"
#include "core/GameSdkData.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "media/voice/RuntimeRecordManager.h"
#include "media/voice/RuntimeVoiceManager.h"
#include "media/voice/VoiceUtils.h"
#include "platform/device/XMobileUtility.h"
#include "platform/sdk/AndroidPermission.h"

using namespace Engine;

namespace {

// The numbers are bound to the order of the arguments in CreateUpUrlParam, and the filled text is
// also what gets signed.
constexpr const char* kUploadQuery =
    "osCode={0}&platform={1}&playerId={2}&playerName={3}&project={4}&serverId={5}&time={6}";
constexpr const char* kOsCode = "2";
constexpr const char* kProject = "shouyou";

constexpr const char* kStored = "1";
constexpr const char* kNothingRecorded = "100";
constexpr const char* kRepeatedDownload = "101";
constexpr const char* kEmptyDownload = "102";
constexpr float kRepeatSeconds = 1;

constexpr const char* kRecordingWave = "/recording.wav";
constexpr const char* kRecordingMp3 = "/recording.mp3";
constexpr const char* kDownload = "/download.mp3";

constexpr const char* kRecordAudio = "android.permission.RECORD_AUDIO";
/// A plain request, whose refusal is not remembered as one for good.
constexpr int kAuthorizationCode = 3000;

GameStatic<Ref<EngineVoiceManager>> s_Instance;
// `sf` is public and can be replaced during a game, so the shutdown puts the default back.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { EngineVoiceManager::sf = kUploadQuery; });

std::string PersistentFile(const char* name) {
    return AssetManagement::AssetDefine::persistentDataPath() + name;
}

/// In units of 100 ns since 1601.
int64_t FileTimeNow() {
    // A millisecond has 10,000 units of 100 ns. The start of 1970 gives 116,444,736,000,000,000,
    // which is well within int64_t.
    constexpr int64_t kMillisecondsBefore1970 = 11'644'473'600'000;
    return (DateTime::utcNow().unixMilliseconds() + kMillisecondsBefore1970) * 10'000;
}

/// Escapes only what would end the value or the request, since the server checks the signature of the plain text.
std::string QueryValue(std::string_view text) {
    std::string value;
    for (const char character : text) {
        // Where char is signed, the bytes of a non-ASCII character are negative. Without the cast
        // they would count as below the space and be escaped.
        const auto byte = uint8_t(character);
        // "a b&c" becomes "a%20b%26c", while letters, digits and UTF-8 text stay as they are.
        const bool breaksOut = byte <= ' ' || byte == 0x7F || byte == '&' || byte == '#';
        value += breaksOut ? fmt::format("%{:02X}", byte) : std::string(1, character);
    }
    return value;
}

} // namespace

std::string EngineVoiceManager::sf = kUploadQuery;

Ref<EngineVoiceManager> EngineVoiceManager::instance() {
    if (!*s_Instance) *s_Instance = New<EngineVoiceManager>();
    return *s_Instance;
}

void EngineVoiceManager::loginSdk(const std::string& jsonStr, int frequency) {
    const Json identity = Json::Parse(jsonStr, "the voice login");
    m_strPlayerId = VoiceUtils::TextOf(identity["player_id"]);
    m_strPlayerName = VoiceUtils::TextOf(identity["player_name"]);
    m_strServerId = VoiceUtils::TextOf(identity["server_id"]);
    RuntimeRecordManager::Instance()->SetRecordFrequency(frequency);
}

int EngineVoiceManager::RequestPermissions() {
    const Ref<XConfig> config = XConfig::defaultConfig();
    // Without a config the app's own request is used, as it is outside the SDK pattern.
    return config && config->isSDKPattern() ? AndroidPermission::RequestMicrophone() : RequestAppPermissions();
}

int EngineVoiceManager::RequestAppPermissions() {
    if (XMobileUtility::checkSelfPermission(kRecordAudio) == 0) return 0;
    XMobileUtility::requestPermissions(kAuthorizationCode, {kRecordAudio}, [](int, const auto&, const auto&) {
        XLogger::DEBUG_Format("Microphone Authorization State {0}",
                              XMobileUtility::checkSelfPermission(kRecordAudio) == 0);
    });
    // The answer is not known yet, and the callback above only logs it. A StartRecord that gets
    // here records nothing, even if the player then agrees, and has to be called again.
    return -1;
}

void EngineVoiceManager::StartRecord() {
    if (RequestAppPermissions() == 0) RuntimeRecordManager::Instance()->StartRecord();
}

bool EngineVoiceManager::StopRecord(bool isUpload) {
    const Ref<RuntimeRecordManager> recorder = RuntimeRecordManager::Instance();
    Ref<AudioClip> clip;
    const int position = recorder->StopRecord(clip);
    // Comes after the recorder has been stopped, so that a message that is not to be sent still
    // ends the recording.
    if (!isUpload) return false;
    if (!clip) {
        m_OnUploadFailed(kNothingRecorded);
        return false;
    }

    const std::string query = CreateUpUrlParam();
    try {
        recorder->SaveToWav(*clip, PersistentFile(kRecordingWave), position);
        VoiceUtils::WaveToMP3(PersistentFile(kRecordingWave), PersistentFile(kRecordingMp3));
    } catch (const Error& failure) {
        // The caller learns of this failure only from the result, as no callback runs.
        XLogger::ERROR_Format("{0}", failure.what());
        return false;
    }
    // The clip is made for the longest recording, so the length comes from the stop position:
    // 32,000 samples at 16,000 hertz are 2 seconds.
    const float seconds = float(position) / float(clip->frequency());
    // The captured reference keeps this object alive until the reply has been handled.
    UpLoadVoice(
        query, [self = Ref(this), seconds](const std::string& reply) { self->OnUploadReply(reply, seconds); },
        Files::ReadBytes(PersistentFile(kRecordingMp3)));
    return true;
}

// A code other than "1" goes to the failure callback as the server sent it. An Error thrown in
// here, whether in reading the reply or by a callback, ends in the log.
void EngineVoiceManager::OnUploadReply(const std::string& text, float seconds) {
    try {
        const Json reply = Json::Parse(text, "the voice server's reply");
        const std::string code = VoiceUtils::TextOf(reply.At("code"));
        if (code != kStored) return m_OnUploadFailed(code);
        const Ref<VoiceItem> item = New<VoiceItem>();
        item->fid = VoiceUtils::TextOf(reply.At("voiceId"));
        item->second = seconds;
        m_OnUploadFinish(item);
    } catch (const Error& failure) {
        XLogger::ERROR_Format("UpLoadVoice Exception : {0}", failure.what());
    }
}

void EngineVoiceManager::DownVoice(const std::string& fileId, float voiceSec) {
    // After a download of "7" at 10.0 s, a request for "7" at 10.5 s is refused and one at 11.5 s
    // goes through, while "8" goes through at once. A refused request does not move the time, so
    // repeated tries do not prolong the wait.
    if (Time::time() - m_CurrentTime <= kRepeatSeconds && m_CurrentVoiceId == fileId) {
        XLogger::DEBUG_Format("only down one voice in 1s");
        return m_OnUploadFailed(kRepeatedDownload);
    }
    m_CurrentTime = Time::time();
    m_CurrentVoiceId = fileId;
    DownLoadVoice(CreateDownUrlParam(fileId), [self = Ref(this), fileId, voiceSec](const std::optional<Bytes>& data) {
        self->OnDownloaded(fileId, data, voiceSec);
    });
}

void EngineVoiceManager::OnDownloaded(const std::string& fileId, const std::optional<Bytes>& data, float voiceSec) {
    if (!data) {
        XLogger::ERROR_Format("down voice failed : {0}", fileId);
        return m_OnUploadFailed(kEmptyDownload);
    }
    // PlayRecord reads from a path, and the stored file lets PlayVoice repeat the message without
    // another download.
    Files::WriteBytes(PersistentFile(kDownload), *data);
    PlayVoice(voiceSec);
}

void EngineVoiceManager::PlayVoice(float voiceSec) {
    RuntimeRecordManager::Instance()->PlayRecord(PersistentFile(kDownload), voiceSec);
}

void EngineVoiceManager::StopVoice() {
    RuntimeVoiceManager::instance()->StopVoice();
}

void EngineVoiceManager::SetMicVolume(float vol) {
    RuntimeVoiceManager::instance()->SetAudioVolume(vol);
}

// RuntimeRecordManager::SetPlayCompelete ends in the same call, so both set the callback of one
// shared player.
void EngineVoiceManager::SetPlayComplete(Callback<void()> onPlayComplete) {
    RuntimeVoiceManager::instance()->SetPlayComplete(std::move(onPlayComplete));
}

std::string EngineVoiceManager::CreateUpUrlParam() const {
    // Read once for both fillings below, since a signature made with another time would not match
    // the query. The values are escaped in the query but plain in the signed text: the name "A&B"
    // is sent as "A%26B" and signed as "A&B".
    const int64_t now = FileTimeNow();
    const auto fill = [&](auto write) {
        return Format(sf, kOsCode, write(GameSdkData::platform.value_or("")), write(m_strPlayerId),
                      write(m_strPlayerName), kProject, write(m_strServerId), now);
    };
    return fill(QueryValue) + "&sign=" + VoiceUtils::SignatureOf(fill([](std::string text) { return text; }));
}

std::string EngineVoiceManager::CreateDownUrlParam(const std::string& id) const {
    // Here too the signature covers the plain id, and only the query has it escaped.
    return Format("voiceId={0}&sign={1}", QueryValue(id), VoiceUtils::SignatureOf("voiceId=" + id));
}

// Leaves the two upload callbacks alone: the reply goes to `response`.
void EngineVoiceManager::UpLoadVoice(const std::string& paramStr, TextResponse response, Bytes bytes) {
    VoicePhpManager::SendVoice(paramStr, std::move(response), std::move(bytes));
}

// The check for repeated downloads and the playback belong to DownVoice and do not happen here.
void EngineVoiceManager::DownLoadVoice(const std::string& paramStr, BytesResponse response) {
    VoicePhpManager::DownLoadVoice(paramStr, std::move(response));
}

void EngineVoiceManager::UpLoadVoiceJson(const std::string& param, TextResponse response, Bytes bytes) {
    VoicePhpManager::SendVoice(Json::Parse(param, "the voice query"), std::move(response), std::move(bytes));
}

void EngineVoiceManager::DownLoadVoiceJson(const std::string& param, BytesResponse response) {
    VoicePhpManager::DownLoadVoice(Json::Parse(param, "the voice query"), std::move(response));
}
