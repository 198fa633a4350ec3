/*
 * Passes the game's requests to the SDK as named calls with JSON arguments, and takes in its
 * answers, above all the login. ReqLogin leads to OnLogin, which stores the answer in the shared
 * state; ReqPhpLogin then waits for a network and sends entries of it to the web service, with
 * NextTimeLogin repeating a request that failed. OnPhpLoginReply tells the listeners and hands the
 * account to the SDK. The login getters read the shared state, so they depend on OnLogin or
 * set_sdkLoginInfo having filled it. Initialize creates the receiving object and starts the SDK.
 */
#include "platform/sdk/GameSdkProxy.h"

#include "core/GameSdkData.h"
#include "core/UpdateConst.h"
#include "core/XUtility.h"
#include "engine/base/Encoding.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/host/Device.h"
#include "engine/host/Phone.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"
#include "network/WebSCRequest.h"
#include "platform/LastingComponent.h"
#include "platform/PlatformHooks.h"
#include "platform/sdk/AndroidPermission.h"

using namespace Engine;

namespace {

using Text = GameSdkProxy::Text;

constexpr const char* kObjectName = "SDKGameObject";
constexpr int kLoginTimeoutMilliseconds = 3000;
constexpr float kLoginRetrySeconds = 1;
constexpr int kLoginAccepted = 1000;
constexpr float kSecondsBetweenExitRequests = 1;
constexpr int kNoticeTitle = 11301;
constexpr int kNoNetworkText = 11302;

// Shared by the static methods and the instance. loginInfo holds the latest login answer, or null
// when that was not a JSON object.
struct State {
    Ref<GameSdkProxy> instance;
    Json loginInfo;
};

GameStatic<State> s_State;

// An absent text goes to the SDK as JSON null, which stays distinct from an empty string.
Json ToArgument(const Text& text) {
    return text ? Json(*text) : Json();
}

template <class T> Json ToArgument(const T& value) {
    return Json(value);
}

// The arguments travel as one array without names, so their order is what tells the SDK which is
// which.
template <class... Args> Json CallSdk(const std::string& method, const Args&... arguments) {
    return Phone::current().CallSdk(GameSdkProxy::ClassName, method, Json::Array{ToArgument(arguments)...});
}

Text IfText(const Json& value) {
    return value.IsString() ? Text(value.AsString()) : std::nullopt;
}

Text LoginEntry(std::string_view key) {
    return GameSdkData::TextOf(s_State->loginInfo[key]);
}

Ref<GameSdkProxy::Parameters> LoginParameters() {
    const auto parameters = New<GameSdkProxy::Parameters>();
    const auto add = [&](const char* key, const Text& value) { parameters->Set(key, value ? Any(*value) : Any()); };
    add("platform", GameSdkData::GetPlatform());
    for (const char* key : {"authorize_code", "ext_info", "channel"}) add(key, LoginEntry(key));
    add("phone_type", Device::model());
    for (const char* key : {"xx_game_id", "user_id"}) add(key, LoginEntry(key));
    return parameters;
}

Routine AwaitNetwork() {
    // With a network present this ends at once and shows no alert; otherwise one alert is opened
    // and the network is checked once a frame.
    if (XUtility::IsNetworkValid()) co_return;
    if (PlatformHooks::openAlert)
        PlatformHooks::openAlert(UpdateConst::GetLanguage(kNoticeTitle), UpdateConst::GetLanguage(kNoNetworkText));
    while (!XUtility::IsNetworkValid()) co_await NextFrame();
    if (PlatformHooks::closeAlert) PlatformHooks::closeAlert();
}

} // namespace

Ref<GameSdkProxy> GameSdkProxy::instance() {
    Initialize();
    return s_State->instance;
}

void GameSdkProxy::Initialize() {
    if (s_State->instance) return;
    s_State->instance = LastingComponent<GameSdkProxy>(kObjectName);
    // A second one, after the bridge alone was destroyed, would handle every answer twice.
    s_State->instance->GetOrAddComponent<AndroidPermission>();
    // Started last, when the object that its answers are addressed to exists with both components.
    Phone::current().StartSdk(kObjectName);
}

Json GameSdkProxy::sdkLoginInfo() {
    return s_State->loginInfo;
}

void GameSdkProxy::set_sdkLoginInfo(const Json& info) {
    s_State->loginInfo = info;
}

Ref<Map<std::string, std::string>> GameSdkProxy::ToHashTable(const std::string& parameter) {
    const auto table = New<Map<std::string, std::string>>();
    for (const std::string& item : Strings::Split(parameter, '&')) {
        // The first equals sign splits the item: "a=1&b=x=y&c" gives a as 1 and b as x=y, and c is
        // skipped.
        const size_t equals = item.find('=');
        if (equals != item.npos) table->Add(item.substr(0, equals), item.substr(equals + 1));
    }
    return table;
}

Text GameSdkProxy::GetUID() const {
    return LoginEntry("user_id");
}

Text GameSdkProxy::GetChannelID() const {
    return LoginEntry("channel");
}

Text GameSdkProxy::GetGameSecret() const {
    return LoginEntry("xx_game_secret");
}

Text GameSdkProxy::GetGameChannelID() const {
    const Text known = LoginEntry("xx_game_id");
    // The SDK is asked only when the login answer has no such entry.
    return known ? known : IfText(CallSdk("getGameChannelId"));
}

void GameSdkProxy::OnInitSdk(const std::string& message) {
    GameSdkData::SDKInitOk = message == "true";
}

void GameSdkProxy::ReqLogin() {
    CallSdk("login");
}

void GameSdkProxy::OnLogin(const std::string& message) {
    // Keeps this object alive while the listeners run, as one of them may drop the last other
    // reference.
    const Ref self(this);
    const Json answer = Json::TryParse(message).value_or(Json());
    // Stored before any listener runs, so that they read the entries of this login. A failed
    // answer also clears those of the login before.
    s_State->loginInfo = answer.IsObject() ? answer : Json();
    if (message == "failed") return ReqLogin();
    if (!answer.IsObject()) {
        Log::Error("GameSdkProxy: the SDK's login answer is not a JSON object");
        return onLoginFullEvent(false);
    }
    // Listeners get true when the web login begins and false when it ends, with or without
    // success. Retries in between raise nothing.
    onLoginFullEvent(true);
    StartRoutine(ReqPhpLogin(), "ReqPhpLogin");
}

Routine GameSdkProxy::ReqPhpLogin() {
    co_await AwaitNetwork();
    SendPhpLogin(LoginParameters());
}

void GameSdkProxy::SendPhpLogin(const Ref<Parameters>& params) {
    // The name comes from a server, and must not steer the login code to another path.
    const std::string portName = Url::Escape(GameSdkData::GetLoginApi());
    // Escaping leaves dots as they are, so these two names need a check of their own.
    if (portName == "." || portName == "..") {
        Log::Error("GameSdkProxy: \"{0}\" is not the name of a login API", portName);
        return onLoginFullEvent(false);
    }
    // A request that fails is sent again with the same parameters after a second, with no limit on
    // the tries. A reply that refuses the login goes to OnPhpLoginReply instead and is not
    // repeated.
    const auto retry = [self = Ref(this), params](WebSCRequest::ErrorType, const Ref<HttpRequest>&) {
        if (self) self->StartRoutine(self->NextTimeLogin(params), "NextTimeLogin");
    };
    WebSCRequest::NGet(params, "login", portName, {this, &GameSdkProxy::OnPhpLoginReply}, retry,
                       kLoginTimeoutMilliseconds);
}

Routine GameSdkProxy::NextTimeLogin(Ref<Parameters> params) {
    co_await Seconds(kLoginRetrySeconds);
    co_await AwaitNetwork();
    SendPhpLogin(params);
}

void GameSdkProxy::OnPhpLoginReply(const std::string& text) {
    if (IsDestroyed()) return;
    const Json reply = Json::TryParse(text).value_or(Json());
    const std::optional<int> code = Strings::TryParseInt(GameSdkData::TextOf(reply["code"]).value_or(""));
    const Json& data = reply["data"];
    if (code == kLoginAccepted && data.IsObject()) {
        // The user id comes from the web service's reply, the authorize code from the SDK's own
        // login answer.
        Guarded(this, "onLoginEvent", [&] { onLoginEvent(IfText(data["user_id"]), LoginEntry("authorize_code")); });
        Guarded(this, "PhpLoginSuccess", [&] { PhpLoginSuccess(data); });
    } else {
        Log::Warning("GameSdkProxy: the web service gave no login (code {0})", code ? ToText(*code) : "none");
    }
    onLoginFullEvent(false);
}

void GameSdkProxy::PhpLoginSuccess(const Json& data) {
    InitUserInfo(IfText(data["access_token"]), IfText(data["user_id"]), IfText(data["user_name"]));
}

void GameSdkProxy::InitUserInfo(const Text& accessToken, const Text& uid, const Text& userName) {
    CallSdk("showFloatView");
    CallSdk("initUserInfo", accessToken, uid, userName);
}

void GameSdkProxy::ReqExit() {
    CallSdk("exit");
}

void GameSdkProxy::ReqUploadUserData(int action, const Text& serverId, const Text& serverName, const Text& roleId,
                                     const Text& roleName, const Text& roleLevel, const Text& vipLevel, float balance,
                                     const Text& partyName, int64_t createTime, int64_t updateTime,
                                     const Text& serverCreateTime, int64_t /*power*/) {
    // The SDK's order is not that of this method's parameters: the role comes before the server,
    // and the power is left out. Neighbouring texts share a type, so the compiler would not notice
    // a swap.
    CallSdk("updateRoleInfo", action, roleId, roleName, roleLevel, partyName, serverId, serverName, serverCreateTime,
            createTime, vipLevel, updateTime, balance);
}

void GameSdkProxy::Pay(const Text& gorder, const Text& serverId, const Text& serverName, const Text& roleId,
                       const Text& accessToken, const Text& roleLevel, const Text& roleVipLevel, const Text& roleName,
                       int money, int rate, const Text& productDesc, const Text& productId, const Text& productName,
                       const Text& productNumber, const Text& notifyUrl) {
    CallSdk("pay", gorder, serverId, serverName, roleId, accessToken, roleLevel, roleVipLevel, roleName, money, rate,
            productDesc, productId, productName, productNumber, notifyUrl);
}

void GameSdkProxy::ingotConsumption(int type, const Text& roleId, const Text& roleName, const Text& serverId,
                                    const Text& serverName, int TradeCount, int RemainCount, const Text& itemName,
                                    int itemCount, const Text& tradeDesc, const Text& tradeTime) {
    CallSdk("ingotConsumption", type, roleId, roleName, serverId, serverName, TradeCount, RemainCount, itemName,
            itemCount, tradeDesc, tradeTime);
}

void GameSdkProxy::StartScreenCapturer(const std::string& name) {
    StartRoutine(CutImage(name), "CutImage");
}

Routine GameSdkProxy::CutImage(std::string name) {
    // The frame is fully drawn only at its end. The file is saved before the SDK hears of it, and
    // the SDK is given the bare name, not the path.
    co_await EndOfFrame();
    Screen::SaveScreenshot(Files::Confine(Folders::persistent(), name));
    setScreenImage(name);
}

void GameSdkProxy::setScreenImage(const std::string& name) {
    CallSdk("setScreenImage", name);
}

void GameSdkProxy::UpdateCapturer(const std::string& name) {
    CallSdk("updateScreenImage", name);
}

bool GameSdkProxy::IsScreenAdapt() const {
    return CallSdk("AndroidIsScreenAdapt").AsBool();
}

void GameSdkProxy::StartScreenAdaptation() {
    CallSdk("ScreenAdaptation");
}

void GameSdkProxy::OpenTakePhotos() {
    CallSdk("OpenTakePhotosGallery");
}

void GameSdkProxy::OnSaveImagePhoto(const std::string& filePath) {
    CallSdk("OnSeaveImagePhoto", filePath);
}

void GameSdkProxy::OnPhotographyCache(const std::string& message) {
    Log::Info("OnPhotographyCache: {0}", message);
}

void GameSdkProxy::OnUpdate() {
    if (!Input::GetKey(KeyCode::Escape)) return;
    const float now = Time::realtimeSinceStartup();
    // Holding Escape repeats the request about once a second: after one at 10.0, a frame at 10.6
    // is skipped and the first one past 11.0 asks again. Real time keeps this working while game
    // time stands still.
    if (now - lastTime <= kSecondsBetweenExitRequests) return;
    lastTime = now;
    ReqExit();
}

void GameSdkProxy::OnDestroy() {
    // The shared state outlives this component, so the login is cleared here and a later instance
    // does not start with it.
    s_State->loginInfo = Json();
}
