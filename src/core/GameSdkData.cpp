/*
 * Unpacks the version reply into static fields and answers from them. SetVersionData fills the
 * plain fields at once, while the two table getters convert their part of versionData on first
 * demand and keep the result. The shutdown task returns every field to its starting value.
 */
#include "core/GameSdkData.h"

#include "core/XBaseUtility.h"
#include "core/XConfig.h"
#include "engine/base/Strings.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

using Text = GameSdkData::Text;

constexpr const char* kDefaultPlatform = "volkar1";
constexpr const char* kDefaultLoginApi = "volkar";

// These values repeat the initialisers below, so a changed default or a new field has to be
// entered in both places.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    GameSdkData::platform = kDefaultPlatform;
    GameSdkData::htPlatform.reset();
    GameSdkData::loginApi = kDefaultLoginApi;
    GameSdkData::VerifyApp = true;
    GameSdkData::versionStr.clear();
    GameSdkData::versionData = Json();
    GameSdkData::customerInfo = GameSdkData::zfinfo = nullptr;
    GameSdkData::CanCharge = GameSdkData::SDKInitOk = GameSdkData::sdCardPermission = GameSdkData::isLuaLogin = false;
});

Text NameIn(const Json& data, std::string_view key) {
    return data[key].IsNull() ? Text() : data.GetString(key);
}

Ref<LuaTable> KeptTable(Ref<LuaTable>& kept, std::string_view key) {
    // A usable table stays even when SetVersionData has since stored another reply.
    if (!kept || !kept->isUsable()) kept = XBaseUtility::ToLuaTable(GameSdkData::versionData[key]);
    return kept;
}

} // namespace

Text GameSdkData::platform = kDefaultPlatform;
Text GameSdkData::htPlatform;
std::string GameSdkData::loginApi = kDefaultLoginApi;
bool GameSdkData::VerifyApp = true;
bool GameSdkData::CanCharge = false;
std::string GameSdkData::versionStr;
Json GameSdkData::versionData;
Ref<LuaTable> GameSdkData::customerInfo;
Ref<LuaTable> GameSdkData::zfinfo;
bool GameSdkData::SDKInitOk = false;
bool GameSdkData::sdCardPermission = false;
bool GameSdkData::isLuaLogin = false;

void GameSdkData::SetVersionData(const Json& data) {
    // Both names are read before any field is written, because a name that is not a text throws
    // here.
    const Text name = NameIn(data, "platform");
    const Text otherName = NameIn(data, "ht_platform");
    const Text verify = TextOf(data["verify_app"]);

    versionData = data;
    platform = name;
    htPlatform = otherName;
    // The number 0 and the text "0" both arrive as "0" and switch this off, as does an empty text;
    // 1 switches it on.
    VerifyApp = !Strings::IsNullOrEmpty(verify) && verify != "0";
    // A missing entry gives none, which never equals "0", so payment stays closed.
    CanCharge = TextOf(data["close_trade"]) == "0";
    loginApi = TextOf(data["login_api"]).value_or(loginApi);
}

Ref<LuaTable> GameSdkData::GetCustomerInfo() {
    return KeptTable(customerInfo, "customerInfo");
}

Ref<LuaTable> GameSdkData::GetZfinfo() {
    return KeptTable(zfinfo, "zfinfo");
}

Text GameSdkData::GetPlatform() {
    return versionData.IsNull() ? XConfig::defaultConfig()->channelName() : platform;
}

Text GameSdkData::GetLoginPlatform() {
    return Strings::IsNullOrEmpty(htPlatform) ? platform : htPlatform;
}

Text GameSdkData::TextOf(const Json& entry) {
    if (entry.IsNull()) return std::nullopt;
    // Dump would put quotes around a text, and comparisons with "0" would then fail.
    return entry.IsString() ? entry.AsString() : entry.Dump();
}
