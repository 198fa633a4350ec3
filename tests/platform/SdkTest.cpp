/*
 * Drives the scripts' side of the phone SDK: login, version data, payment, permissions and
 * dialogs. The list calls records in order what reached the SDK and, in the login tests, which
 * login events were raised, so one line of text shows the whole course. A login passes from the
 * SDK's answer to a web request to the test server, whose reply is then handed back to the SDK.
 * The permission tests need no server and are steered by the answers listed in the phone's
 * profile.
 */
#include "core/XConfig.h"
#include "engine/base/Zlib.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"
#include "engine/scene/Time.h"
#include "platform/PlatformHooks.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/HttpTestServer.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::HasSubstr;
using Testing::HttpTestServer;

// The server is a member, so it is already running when the constructor's body writes its address
// into the configuration.
class SdkLogin : public Testing::PhoneFixture {
protected:
    SdkLogin() {
        Files::WriteText(dataFolder() + "/secrets.json", R"({"salt": "pepper"})");
        const Json config = Json::Object{
            {"m_CenterUrl", server.Url()}, {"m_ChannelName", "store"}, {"m_TestDownloadUrls", Json::Array{"unused"}}};
        Files::WriteText(XConfig::c_Path(), config.Dump());
        XConfig::ReadConfigAtFile();
        Answer(R"({"code": 1000, "data": {"user_id": "u7", "user_name": "Ann", "access_token": "secret-token"}})");
        UsePhone(R"({"model": "Acme One", "channelId": "from-sdk", "safeArea": "80|0|1280|720", "payment": "paid",
                     "login": {"user_id": 7, "authorize_code": "secret-code", "xx_game_id": "g1"}})");
        // Runs after UsePhone, which creates calls and await. The "over" event closes a login
        // whether it succeeded or not, so finish waits for it to be the latest entry.
        RunLua(R"lua(
            sdk = Host.GameSdkProxy.instance
            sdk.onLoginFullEvent = function(busy) calls[#calls + 1] = busy and "busy" or "over" end
            sdk.onLoginEvent = function(user, code) calls[#calls + 1] = user .. ":" .. code end
            function finish() await(function() return calls[#calls] == "over" end) end
        )lua");
    }

    // Can be called again within a test to replace the reply. The client expects the body
    // deflated, so it is packed here.
    void Answer(std::string_view reply) {
        server.Serve("/login/volkar", std::string(AsText(Zlib::Deflate(AsBytes(reply)))));
    }

    HttpTestServer server;
};

TEST_F(SdkLogin, BecomesAWebLoginWhoseSecretsAreNeverLogged) {
    // The channel id comes from the SDK until the login answer brings an xx_game_id, which then
    // takes its place. The numeric user_id 7 is given out as the text "7", while the login event
    // carries u7, the id from the web reply.
    PlayLua(R"lua(
        assert(not Data.SDKInitOk and sdk:GetUID() == nil and sdk:GetGameChannelID() == "from-sdk")
        sdk:ReqLogin()
        expect(calls, "getGameChannelId() login()")
        finish()
        assert(Data.SDKInitOk and sdk:GetUID() == "7" and sdk:GetGameChannelID() == "g1")
        expect(calls, "getGameChannelId() login() busy u7:secret-code showFloatView() " ..
                      "initUserInfo(secret-token,u7,Ann) over")
    )lua");
    // The parameters are sorted by name and the signature comes last.
    EXPECT_THAT(server.Requests().at(0).target,
                testing::StartsWith("/login/volkar?authorize_code=secret-code&phone_type=Acme%20One&platform=store&"
                                    "user_id=7&xx_game_id=g1&sign="));
    // The authorisation code and the access token both begin with "secret-", so one search covers
    // the two.
    EXPECT_FALSE(Logged("secret-"));
}

TEST_F(SdkLogin, EndsWithoutRetryWhenTheServiceGivesNoLogin) {
    // So slow a clock that a busy machine cannot make a request time out and be repeated.
    Time::set_steppedDelta(0.0001);
    // The three replies are a code other than 1000, the code 1000 without data, and text that is
    // not JSON.
    for (const char* reply : {R"({"code": 1001, "data": {}})", R"({"code": 1000})", "<html>"}) {
        Answer(reply);
        PlayLua("calls = {}; sdk:ReqLogin(); finish(); expect(calls, 'login() busy over')");
    }
    // At the normal step, 3 seconds leave room for a delayed repeat to appear. Three requests, one
    // for each reply, mean that there was none.
    Time::set_steppedDelta(kFrameSeconds);
    StepSeconds(3);
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(SdkLogin, SendsNothingForAFailedOrUnreadableAnswer) {
    // An unreadable answer ends the login, and the error must not quote its text. The answer
    // "failed" asks the SDK to log in again and forgets the earlier user.
    RunLua(R"lua(
        sdk:OnLogin("{broken secret-code")
        Host.GameSdkProxy.sdkLoginInfo = {user_id = "old"}
        sdk:OnLogin("failed")
        expect(calls, "over login()")
        assert(sdk:GetUID() == nil)
    )lua");
    EXPECT_FALSE(Logged("secret-"));
    EXPECT_TRUE(TakeError("not a JSON object"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SdkLogin, WaitsForTheNetworkBehindAnAlertAndRetriesFailures) {
    // The hooks below capture nothing, so the title they share has to be static.
    static std::string s_Alert;
    PlatformHooks::openAlert = [](const std::string& title, const std::string&) { s_Alert = title; };
    PlatformHooks::closeAlert = [] { s_Alert.clear(); };
    // The first two requests fail with status 500, so a successful login needs at least three. The
    // count is not exact, because a slow reply may cause one more.
    server.Inject("/login/volkar", HttpTestServer::Fault::Status(500), 2);
    Device::set_reachability(NetworkReachability::NotReachable);
    RunLua("sdk:ReqLogin()");
    // While the network is missing, the alert is shown and nothing is sent. The login goes on by
    // itself once the network is back.
    StepSeconds(2);
    EXPECT_EQ(s_Alert, "提示");
    EXPECT_TRUE(server.Requests().empty());

    Device::set_reachability(NetworkReachability::CarrierData);
    PlayLua("finish(); assert(calls[3] == 'u7:secret-code')");
    EXPECT_EQ(s_Alert, "");
    EXPECT_GE(server.Requests().size(), 3u);
    // The hooks are global and would otherwise stay in place for later tests.
    PlatformHooks::openAlert = nullptr;
    PlatformHooks::closeAlert = nullptr;
}

TEST_F(SdkLogin, KeepsTheServersLoginApiWithinOnePathSegment) {
    // Escaping cannot help with "..", which has no character to escape and would still climb a
    // folder, so it is refused and the login ends. In "../x?y#" the slash, question mark and hash
    // are escaped, which keeps the whole name in one segment.
    PlayLua("Data.SetVersionData({login_api = '..'}); sdk:ReqLogin(); finish()");
    EXPECT_TRUE(TakeError("login API"));
    RunLua("Data.SetVersionData({login_api = '../x?y#'}); sdk:ReqLogin()");
    ASSERT_TRUE(StepUntil([&] { return !server.Requests().empty(); }));
    EXPECT_THAT(server.Requests()[0].target, testing::StartsWith("/login/..%2Fx%3Fy%23?authorize_code="));
}

TEST_F(SdkLogin, ReadsTheVersionReply) {
    // Each case holds a value and the expected VerifyApp and CanCharge. Text and number 0 count
    // the same and allow charging, an empty text turns both off, and any other text here only
    // turns on VerifyApp. A reply with one field of the wrong type must change nothing, so
    // platform stays "p". ToHashTable splits at the first "=", makes two entries of the four
    // pieces, and raises an error for a repeated key.
    RunLua(R"lua(
        assert(Data.GetPlatform() == "store" and Data.IsAndoridVerify() and Data.GetZfinfo() == nil)
        for _, case in ipairs({{"0", false, true}, {0, false, true}, {"", false, false}, {"no", true, false}}) do
            Data.SetVersionData({platform = "p", verify_app = case[1], close_trade = case[1], zfinfo = {a = 1}})
            assert(Data.VerifyApp == case[2] and Data.CanCharge == case[3], case[1])
        end
        assert(Data.GetPlatform() == "p" and Data.GetLoginPlatform() == "p" and Data.GetLoginApi() == "volkar")
        assert(Data.GetZfinfo().a == 1 and rawequal(Data.GetZfinfo(), Data.GetZfinfo()))
        assert(not pcall(Data.SetVersionData, {platform = "q", ht_platform = 5}) and Data.platform == "p")

        local parsed = Host.GameSdkProxy.ToHashTable("a=1=2&&b&c=")
        assert(parsed.Count == 2 and parsed["a"] == "1=2" and not pcall(Host.GameSdkProxy.ToHashTable, "a=1&a=2"))
    )lua");
}

TEST_F(SdkLogin, ForwardsCallsAndTheirLaterAnswers) {
    // The SDK takes the arguments in another order, and the final 99 is not passed on. The value 1
    // << 40 does not fit in 32 bits and must arrive whole. The answers to Pay and the screen
    // request come a frame later, in the order of the calls, so neither may run inside its own
    // call.
    PlayLua(R"lua(
        sdk:ReqUploadUserData(1, "sid", "sname", "rid", "rname", "lv", "vip", 2.5, "party", 1 << 40, 6, "born", 99)
        expect(calls, "updateRoleInfo(1,rid,rname,lv,party,sid,sname,born,1099511627776,vip,6,2.5)")
        local answers = {}
        local function note(text) answers[#answers + 1] = text end
        sdk.onBuyEvent, sdk.onAdapterEvent = note, note
        sdk:Pay("o", "s", "s", "r", "t", "1", "0", "r", 600, 10, "d", "p", "n", "1", "url")
        assert(sdk:IsScreenAdapt())
        sdk:StartScreenAdaptation()
        expect(answers, "")
        wait(1)
        expect(answers, "paid 80|0|1280|720")
    )lua");
}

using Permissions = Testing::PhoneFixture;

TEST_F(Permissions, AHeldBackKeyAsksToExitOnceASecond) {
    UsePhone(R"({"dialogs": "wait"})");
    // The key is held for 75 frames of 0.02 seconds, or 1.5 seconds: one request comes with the
    // press and one a second later, and a third is not yet due. Pressing one button must be
    // enough, so the second request may not leave another dialog open.
    PlayLua(R"lua(
        Host.GameSdkProxy.Initialize()
        wait(60)
        Engine.InputQueue.KeyDown(Engine.KeyCode.Escape)
        wait(75)
        expect(calls, "exit() exit()")
        Phone.PressButton(Engine.DialogButton.Positive)
        wait(1)
        assert(Phone.openDialog == nil and Engine.Application.isQuitting)
    )lua");
}

TEST_F(Permissions, StorageIsRefusedThenRefusedForGoodThenGrantedInTheSettings) {
    const char* profile = R"({"dialogs": "wait",
        "permissions": {"android.permission.WRITE_EXTERNAL_STORAGE": ["refuse", "refuseForGood"]}})";
    // The helper waits for a dialog and presses whichever side bears the label, so the tests need
    // not know which button is the positive one. With isLuaLogin set, a granted permission leads
    // on to the login.
    const char* answerDialog = R"lua(
        function press(label)
            local dialog = await(function() return Phone.openDialog end)
            assert(dialog.positive == label or dialog.negative == label, dialog.positive)
            Phone.PressButton(Engine.DialogButton[dialog.positive == label and "Positive" or "Negative"])
        end
        Data.isLuaLogin = true
        Host.AndroidPermission.RequestPermissions()
    )lua";
    UsePhone(profile);
    RunLua(answerDialog);
    // The two refusals in the profile answer the first two presses. After the refusal for good
    // there is nothing left to ask, and the last dialog offers to exit.
    PlayLua("press('允 许'); press('允 许'); press('退 出'); wait(1); assert(not Data.sdCardPermission)");
    EXPECT_TRUE(Application::isQuitting());

    // The refusal for good must outlast the restart, so the first dialog now leads to the
    // settings. Scripts start afresh, which is why the profile and the helper are loaded again.
    Restart();
    UsePhone(profile);
    RunLua(answerDialog);
    PlayLua(
        "press('设 置'); wait(5); assert(Data.sdCardPermission and not Phone.openDialog); expect(calls, 'login()')");
}

TEST_F(Permissions, ACallbackRunsOnceAndMayAskAgain) {
    UsePhone(R"({"permissions": {"android.permission.RECORD_AUDIO": ["refuse", "grant"]}})");
    // The callback asks again under the same code while it runs, so its entry has to be removed
    // before it is called; otherwise the new request would be lost. The malformed answers must
    // leave the waiting callback in place. At the end, a request without a callback replaces the
    // earlier one under code 3, so nothing more is noted.
    PlayLua(R"lua(
        local name, answers = "android.permission.RECORD_AUDIO", {}
        local function onAnswer(code, permissions, results)
            answers[#answers + 1] = code .. ":" .. results[1]
            assert(permissions[1] == name)
            if results[1] ~= "0" then Mobile.requestPermissions(3, {name}, onAnswer) end
        end
        Mobile.requestPermissions(3, {name}, onAnswer)
        assert(not Mobile.CheckPermission(name) and Mobile.PermissionsCallback.Count == 1)
        for _, malformed in ipairs({"", "3|x", "3|x|0|0", "three|x|0"}) do
            Engine.SceneObject.SendMessageTo("SDKGameObject", "onRequestPermissionsResult", malformed)
        end
        wait(5)
        expect(answers, "3:-1 3:0")
        assert(Mobile.checkSelfPermission(name) == 0 and Mobile.PermissionsCallback.Count == 0)

        Mobile.requestPermissions(3, {name}, onAnswer)
        Mobile.requestPermissions(3, {name})
        wait(2)
        expect(answers, "3:-1 3:0")
    )lua");
    EXPECT_TRUE(TakeError("\"three\" is not a request code"));
}

TEST_F(Permissions, AnIncompleteDialogShowsAToastAndACompleteOneCallsItsButton) {
    UsePhone(R"({"dialogs": "negative"})");
    // The first dialog has no negative button and is replaced by a toast that names what is
    // missing. In the second, error stands as the positive handler, so a mix-up of the buttons
    // would raise; the negative one reports -2.
    PlayLua(R"lua(
        local dialog = Host.Assets.Scripts.Utility.AlertDialog()
        dialog:setTitle("t"); dialog:setMessage("m"); dialog:setPositiveButton("yes", nil); dialog:show()
        local pressed
        Mobile.RequestShowAlert("t", "m", "yes", "no", error, function(_, which) pressed = which end)
        assert(await(function() return pressed end) == -2)
    )lua");
    EXPECT_TRUE(Logged("toast \"isNegativeButtonSet=False\""));
}

TEST_F(Permissions, AMalformedProfileIsNamed) {
    // The file is written directly, without UsePhone, so the script has to use the full name of
    // the utility. Asking for the system version already reads the whole profile, so the bad
    // permission is reported there.
    Files::WriteText(dataFolder() + "/device.json", R"({"permissions": {"CAMERA": ["maybe"]}})");
    EXPECT_THAT(LuaError("Host.XMobileUtility.GetBuildSdkVersion()"), HasSubstr("device.json: \"CAMERA\": \"maybe\""));
}

} // namespace
