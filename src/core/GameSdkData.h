#pragma once

#include "engine/base/Json.h"
#include "engine/base/Ref.h"

#include <optional>
#include <string>

namespace Engine {
class LuaTable;
}

/// What the web service's version reply and the publisher SDK have said so far.
class GameSdkData {
public:
    using Text = std::optional<std::string>;

    /// From the version reply: the platform's name, its other name for the scripts, and the web login's port name.
    static Text platform;
    static Text htPlatform;
    static std::string loginApi;
    /// From the version reply: the store-review switch and the payment switch.
    static bool VerifyApp;
    static bool CanCharge;
    /// The whole text of the version reply, and its "data" object.
    static std::string versionStr;
    static Engine::Json versionData;
    /// What GetCustomerInfo and GetZfinfo have found.
    static Ref<Engine::LuaTable> customerInfo;
    static Ref<Engine::LuaTable> zfinfo;

    static bool SDKInitOk;
    /// Whether storage may be written. The content update waits for this.
    static bool sdCardPermission;
    /// Set by the scripts: start the SDK's login as soon as storage is granted.
    static bool isLuaLogin;

    /// Takes the reply's "data" object. Missing switches are off, and a missing "login_api" changes nothing. Throws,
    /// with no change, when a platform name is not a text.
    static void SetVersionData(const Engine::Json& data);
    static Engine::Json GetVersionData() { return versionData; }
    /// Objects of the reply, as one script table each for the rest of the run; none until the reply has them.
    static Ref<Engine::LuaTable> GetCustomerInfo();
    static Ref<Engine::LuaTable> GetZfinfo();

    /// The configured channel name until the reply has come.
    static Text GetPlatform();
    static Text GetLoginPlatform();
    static std::string GetLoginApi() { return loginApi; }

    /// The store-review switch for iOS, which is never on in this client.
    static bool IsIosVerify() { return false; }
    static bool IsAndoridVerify() { return VerifyApp; }

    /// An entry that the web service or the SDK may write as a text or as a number; none for null.
    HOST_ONLY static Text TextOf(const Engine::Json& entry);
};
