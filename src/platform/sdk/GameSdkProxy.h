#pragma once

#include "engine/base/Json.h"
#include "engine/base/Map.h"
#include "engine/reflect/Any.h"
#include "engine/scene/Behaviour.h"

#include <optional>

/// The bridge to the publisher's SDK, which owns login, payment and the floating account button. It turns the SDK's
/// login into a login at the web service, and hands the SDK's other answers to the scripts. Login codes and tokens pass
/// through here and are never logged.
class GameSdkProxy : public Engine::Behaviour {
public:
    using Text = std::optional<std::string>;
    using Parameters = Engine::Map<std::string, Engine::Any>;
    using TextEvent = Engine::Event<void(const std::string& message)>;

    static constexpr const char* ClassName = "com.sdk.QorMainActivity";

    /// Made on first use, on the lasting object "SDKGameObject" that the SDK addresses its messages to.
    static Ref<GameSdkProxy> instance();
    static void Initialize();

    /// The SDK's latest login answer; none after a failed one.
    static Engine::Json sdkLoginInfo();
    static void set_sdkLoginInfo(const Engine::Json& info);

    /// The pairs of "a=1&b=2". Items without "=" are skipped; a repeated key throws.
    static Ref<Engine::Map<std::string, std::string>> ToHashTable(const std::string& parameter);

    /// The real time at which the back key last asked the SDK to exit.
    float lastTime = 0;

    /// Kept for the scripts, as are the two events after them, which the client never raises.
    std::string gameId = "none";
    std::string partnerId = "none";
    std::string webIp;
    Text uid;
    Text token;
    Engine::Event<void(bool succeeded)> onInitSdkEvent;
    TextEvent onCaptureEvent;

    /// True when the web login begins, and false when the attempt is over, whatever its result.
    Engine::Event<void(bool busy)> onLoginFullEvent;
    /// The web service has accepted the login.
    Engine::Event<void(const Text& userId, const Text& authorizeCode)> onLoginEvent;
    TextEvent onLogoutEvent;
    TextEvent onBuyEvent;
    TextEvent onPlayerInfoEvent;
    /// "left inset|right inset|width|height".
    TextEvent onAdapterEvent;
    /// The path of the picked photo.
    TextEvent onOpenTakePhotos;

    /// Entries of the login answer.
    Text GetUID() const;
    Text GetChannelID() const;
    Text GetGameSecret() const;
    /// Asks the SDK when the login answer has none.
    Text GetGameChannelID() const;
    std::string GetIdfa() const { return ""; }

    /// Shows the SDK's login, again and again until it succeeds.
    void ReqLogin();
    /// The SDK has no such call: players sign out through its floating button.
    void ReqLogout() {}
    void ReqExit();
    /// Sends the web login. After a transport failure it is sent again every second, without limit.
    void SendPhpLogin(const Ref<Parameters>& params);
    void InitUserInfo(const Text& accessToken, const Text& uid, const Text& userName);

    /// The SDK does not take `power`.
    void ReqUploadUserData(int action, const Text& serverId, const Text& serverName, const Text& roleId,
                           const Text& roleName, const Text& roleLevel, const Text& vipLevel, float balance,
                           const Text& partyName, int64_t createTime, int64_t updateTime, const Text& serverCreateTime,
                           int64_t power);
    void Pay(const Text& gorder, const Text& serverId, const Text& serverName, const Text& roleId,
             const Text& accessToken, const Text& roleLevel, const Text& roleVipLevel, const Text& roleName, int money,
             int rate, const Text& productDesc, const Text& productId, const Text& productName,
             const Text& productNumber, const Text& notifyUrl);
    SCRIPT_METHOD void ingotConsumption(int type, const Text& roleId, const Text& roleName, const Text& serverId,
                                        const Text& serverName, int TradeCount, int RemainCount, const Text& itemName,
                                        int itemCount, const Text& tradeDesc, const Text& tradeTime);

    /// Writes this frame as a PNG file of that name into the persistent folder, and tells the SDK.
    void StartScreenCapturer(const std::string& name);
    void setScreenImage(const std::string& name);
    void UpdateCapturer(const std::string& name);

    bool IsScreenAdapt() const;
    /// These two answer through `onAdapterEvent` and `onOpenTakePhotos`.
    void StartScreenAdaptation();
    void OpenTakePhotos();
    /// Has the SDK add the file to the device's album.
    void OnSaveImagePhoto(const std::string& filePath);
    /// Nothing to do on Android.
    void iOSSaveImagePhoto(const std::string& /*filePath*/) {}

    /// The SDK's messages.
    void OnInitSdk(const std::string& message);
    void OnLogin(const std::string& message);
    void OnLogout(const std::string& message) { onLogoutEvent(message); }
    void OnBuy(const std::string& message) { onBuyEvent(message); }
    void OnPlayerInfo(const std::string& message) { onPlayerInfoEvent(message); }
    void OnPhotographyCache(const std::string& message);
    void OnScreenAdaptation(const std::string& message) { onAdapterEvent(message); }
    void OnTakePhotosMessage(const std::string& message) { onOpenTakePhotos(message); }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    Engine::Routine ReqPhpLogin();
    Engine::Routine NextTimeLogin(Ref<Parameters> params);
    void OnPhpLoginReply(const std::string& text);
    void PhpLoginSuccess(const Engine::Json& data);
    Engine::Routine CutImage(std::string name);
};
