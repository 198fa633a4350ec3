/*
 * Takes a voice message from a microphone file through recording, upload, download and playback,
 * driven from Lua against a local HTTP server. Configure has to run before any voice call in those
 * tests, since it writes the microphone tone and the server address and installs the script
 * listeners. The listeners leave their results in Lua globals, and the tests step frames until a
 * result or a log line turns up. The last tests call the query, wave and bzip2 helpers directly
 * and need no server.
 */
#include "core/AssetDefine.h"
#include "core/MD5Utility.h"
#include "core/Secrets.h"
#include "core/XConfig.h"
#include "engine/base/Files.h"
#include "engine/host/Preferences.h"
#include "media/voice/EngineVoiceManager.h"
#include "media/voice/RuntimeRecordManager.h"
#include "media/voice/VoiceFileHelper.h"
#include "media/voice/VoiceUtils.h"
#include "platform/sdk/GameSdkProxy.h"
#include "tests/support/DevServer.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/Tones.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

constexpr const char* kUpload = "/sy_voice/upVoice.php";
constexpr const char* kDownload = "/sy_voice/downVoice.php";

// Each code is appended with a space after it, so comparing the whole string checks the values,
// their number and their order.
constexpr const char* kListeners = R"(
    voice = Host.EngineVoiceManager.instance
    codes, completions = "", 0
    voice:SetHold(function(stored) item = stored end)
    voice:SetErrHold(function(code) codes = codes .. code .. " " end)
    voice:SetPlayComplete(function() completions = completions + 1 end))";

class VoiceMessages : public LuaFixture {
protected:
    void Configure(const std::string& server, bool hasSdk = false) {
        Files::WriteText(dataFolder() + "/microphone.wav", ToneFile(440, 3, 22050, 0.15));
        const Json config =
            Json::Object{{"m_VoiceUrl", server}, {"m_SDKPattern", hasSdk}, {"m_TestDownloadUrls", Json::Array{server}}};
        Files::WriteText(XConfig::c_Path(), config.Dump());
        XConfig::ReadConfigAtFile();
        RunLua(kListeners);
    }
    void RecordAndSend(double seconds) {
        RunLua("voice:StartRecord()");
        Step(int(std::lround(seconds / kFrameSeconds)));
        RunLua("assert(voice:StopRecord(true))");
    }
    static std::string Persistent(const std::string& name) {
        return AssetManagement::AssetDefine::persistentDataPath() + "/" + name;
    }
    // The salt is put behind the query before hashing, so the caller must pass exactly the text
    // that was signed, escaped or not.
    static std::string Signature(const std::string& query) { return MD5Utility::StringMd5(query + Secrets::salt()); }
    std::string Codes() { return Eval<std::string>("codes"); }

    const std::string secrets = DevServer::WriteSecrets(dataFolder());
};

TEST_F(VoiceMessages, ARecordingGoesToTheServerComesBackAndPlays) {
    const DevServer server({"--secrets", secrets});
    Configure(server.Url());
    // Put in the upload's query as it stands, the name would end its value there, and the server refuse the signature.
    RunLua(R"(voice:loginSdk('{"player_id": 7, "player_name": "小 A&B#", "server_id": "1"}', 8000))");
    RecordAndSend(2.5);
    // At 8000 samples a second, 2.5 s give 20000 samples of two bytes each, 40000 bytes behind the
    // 44-byte header.
    EXPECT_EQ(Files::Size(Persistent("recording.wav")), 44 + 40000);
    PlayLua(R"(repeat coroutine.yield() until item or codes ~= ""
        assert(item, codes)
        assert(item.second == 2.5 and item.content == "This is Voice")
        voice:DownVoice(item.fid, item.second))");
    ASSERT_TRUE(StepUntil([&] { return Files::Exists(Persistent("download.mp3")); }));

    const Ref<AudioClip> clip = RuntimeRecordManager::Instance()->ReadAudioClip(Persistent("download.mp3"));
    EXPECT_NEAR(clip->length(), 2.5, 0.01);
    EXPECT_NEAR(Pitch(clip->GetData(), clip->frequency()), 440, 2);
    EXPECT_NEAR(Listen(*this, 20).pitch(), 440, 6);
    StepSeconds(2.4);
    EXPECT_EQ(Eval<int>("completions"), 0);
    StepSeconds(0.3);
    EXPECT_EQ(Eval<int>("completions"), 1);
    // The pattern needs a character after the equals sign, so a line may still show the parameter
    // with its value left out.
    for (const LogLine& line : log()) EXPECT_THAT(line.text, testing::Not(testing::ContainsRegex("sign=.")));

    RunLua("voice:SetMicVolume(0.2); voice:PlayVoice(0)");
    const double plain = Listen(*this, 20).loudness();
    // A volume of 9 acts as 1: the loudness grows by 1 / 0.2 = 5, where an unlimited 9 would give
    // 45.
    RunLua("voice:SetMicVolume(9); voice:PlayVoice(0)");
    EXPECT_NEAR(Listen(*this, 20).loudness() / plain, 5, 0.1);
    RunLua("voice:StopVoice()");
    EXPECT_LT(Listen(*this, 150).loudness(), 1e-4);
    EXPECT_EQ(Eval<int>("completions"), 1);
}

TEST_F(VoiceMessages, FailuresReachTheScriptsAsCodesOrOnlyTheLog) {
    HttpTestServer server;
    Configure(server.Url("/"));
    server.Serve(kDownload, "");
    RunLua(R"(assert(not voice:StopRecord(true)); voice:DownVoice("a", 1); voice:DownVoice("a", 1))");
    EXPECT_TRUE(StepUntil([&] { return Codes() == "100 101 102 "; }));
    EXPECT_EQ(TakeErrors().size(), 4u);

    server.Serve(kUpload, R"({"code": 7})");
    RecordAndSend(0.2);
    EXPECT_TRUE(StepUntil([&] { return Codes().ends_with("7 "); }));
    // A reply that is not JSON and an HTTP error only reach the log. The last comparison proves
    // it, as the codes still end with the server's own 7.
    server.Serve(kUpload, "<html>");
    RecordAndSend(0.2);
    EXPECT_TRUE(StepUntil([&] { return TakeError("UpLoadVoice Exception : "); }));
    server.Inject(kUpload, HttpTestServer::Fault::Status(404));
    RecordAndSend(0.2);
    EXPECT_TRUE(StepUntil([&] { return Logged("error 404 :"); }));
    EXPECT_EQ(Codes(), "100 101 102 7 ");
}

TEST_F(VoiceMessages, TheNewestDownloadWinsAndOnlyMp3IsPlayed) {
    HttpTestServer server;
    Configure(server.Url());
    // The tone is wave data, so the download itself succeeds and only the decoding can fail.
    server.Serve(kDownload, ToneFile(440, 1));
    server.Inject(kDownload, HttpTestServer::Fault::Silence());
    RunLua(R"(Host.EngineVoiceManager.DownLoadVoiceJson('{"voiceId": 1}', function() codes = "stale" end))");
    // The first request must have reached the server before the second call replaces it. It never
    // gets an answer, so it can end only by being aborted, and its callback must not write
    // "stale".
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount(kDownload) == 1; }));
    RunLua(R"(voice:DownVoice("b&x=1 #", 1))");
    EXPECT_TRUE(StepUntil([&] { return TakeError("cannot decode"); }));
    // The signature covers the raw text while the address carries the escaped one, in which the
    // equals sign stays as it is.
    EXPECT_EQ(server.Requests().back().target,
              std::string(kDownload) + "?voiceId=b%26x=1%20%23&sign=" + Signature("voiceId=b&x=1 #"));
    EXPECT_TRUE(Logged("erroraborted"));
    EXPECT_EQ(Codes(), "");
}

TEST_F(VoiceMessages, RecordingWaitsForThePermissionAndARefusalForGoodLeadsToTheSettings) {
    // The answers are used up in order: StartRecord meets the plain refusal and the first
    // RequestPermissions the final one. The next request leads to the settings, after which
    // RequestPermissions returns 0 and recording starts.
    Files::WriteText(dataFolder() + "/device.json",
                     R"({"permissions": {"android.permission.RECORD_AUDIO": ["refuse", "refuseForGood"]}})");
    Configure("http://127.0.0.1/", true);
    GameSdkProxy::instance();
    RunLua("voice:StartRecord()");
    EXPECT_FALSE(RuntimeRecordManager::Instance()->IsRecording());
    EXPECT_TRUE(StepUntil([&] { return Logged("Microphone Authorization State False"); }));
    RunLua("assert(voice:RequestPermissions() ~= 0)");
    Step(5);
    EXPECT_EQ(Preferences::GetInt("audio_shouldShowRequestPermissionRationale", 1), 0);
    RunLua("assert(voice:RequestPermissions() ~= 0)");
    Step(10);
    RunLua("assert(voice:RequestPermissions() == 0); voice:StartRecord()");
    EXPECT_TRUE(RuntimeRecordManager::Instance()->IsRecording());
}

TEST_F(VoiceMessages, ATableQueryIsSortedEscapedAndSigned) {
    // The tab becomes %9 without a leading zero, the space is dropped, and the emoji turns into
    // two replacement characters, one for each half of its UTF-16 pair. The entry "gone" leaves no
    // trace. Here the signature covers the escaped text, unlike that of a download.
    const std::string query = "a=%9%C3%A9%EF%BF%BD%EF%BF%BD&playerName=ab%26c&serverId=12";
    EXPECT_EQ(VoiceUtils::GenServiceMessageVoice(
                  Json::Parse(R"({"serverId": 12, "playerName": "a b&c", "gone": "<%3D>", "a": "\té😀"})")),
              query + "&99=" + Signature(query));
}

TEST_F(VoiceMessages, WavFilesConvertAndShortOnesAreRefused) {
    const Bytes wave = ToBytes(ToneFile(440, 0.1));
    EXPECT_EQ(VoiceFileHelper::AudioClipToByte(*VoiceFileHelper::ByteToAudioClip(wave)), wave);
    // Each case overwrites one header byte: the top byte of the format chunk's size, the top byte
    // of the data size, and the bit depth. The two sizes then claim far more than the file holds.
    const std::tuple<size_t, uint8_t, const char*> damages[] = {
        {19, 0xFF, "cut short"}, {43, 0x7F, "cut short"}, {34, 12, "12 bit depth is not supported."}};
    for (const auto& [offset, value, message] : damages) {
        Bytes damaged = wave;
        damaged[offset] = value;
        EXPECT_THAT([&] { VoiceFileHelper::ByteToAudioClip(damaged); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
    EXPECT_THROW(VoiceFileHelper::ByteToAudioClip(ByteView(wave).first(30)), Error);
    EXPECT_FALSE(VoiceFileHelper::FileToAudioClip(Persistent("../elsewhere.wav")));
}

TEST_F(VoiceMessages, Bzip2DataExpandsUnlessItIsCut) {
    for (const Bytes& plain : {Bytes(), Bytes(100000, 7)}) {
        const Bytes packed = VoiceUtils::CompressByteToByte(plain);
        EXPECT_EQ(VoiceUtils::DecompressByteToByte(packed), plain);
        // A bzip2 stream closes with a four-byte checksum, so losing five bytes removes its proper
        // end even when the content is empty.
        EXPECT_THROW(VoiceUtils::DecompressByteToByte(ByteView(packed).first(packed.size() - 5)), Error);
    }
}

} // namespace
