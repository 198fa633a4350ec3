/*
 * Asks the web service where the content is and puts the answer in force. Request sends the
 * client's version, system and channel, and hands the raw text or the error to the callbacks.
 * Accept parses such a text and lets Apply write the addresses to AssetDefine and the platform
 * data to GameSdkData, which the rest of the client shares. A refused or malformed reply ends as
 * an empty result, so that the caller can ask again.
 */
#include "launcher/VersionLookup.h"

#include "core/AssetDefine.h"
#include "core/GameSdkData.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "engine/base/Encoding.h"
#include "engine/base/Strings.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"
#include "network/WebSCRequest.h"
#include "platform/sdk/GameSdkProxy.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

constexpr int kSuccessCode = 1000;
constexpr int kTimeOutMilliseconds = 3000;
constexpr const char* kDefaultChannel = "100100";
/// A build of this version keeps its configured content address.
constexpr const char* kTestVersion = "99.99.99";

const char* OsCode() {
    switch (Device::platform()) {
    case DevicePlatform::IOS: return "1";
    case DevicePlatform::Android: return "2";
    case DevicePlatform::Desktop: break;
    }
    return "3";
}

// A configured resource code goes before the SDK's channel. With the SDK in use but no channel
// known, the result is empty and not the default.
std::string ChannelId(const XConfig& config) {
    if (config.resourceCode()) return *config.resourceCode();
    if (config.isSDKPattern()) return GameSdkProxy::instance()->GetGameChannelID().value_or("");
    return kDefaultChannel;
}

/// The service writes numbers with or without quotes. Anything else is 0.
int IntegerOf(const Json& value) {
    return Strings::TryParseInt(GameSdkData::TextOf(value).value_or("")).value_or(0);
}

/// Empty when there is none. Other schemes would let the server point the client at its own files.
std::string AddressOf(const Json& data, std::string_view key) {
    // Unescaped before the check, since an address that arrives as "http%3A%2F%2Fhost" would
    // otherwise fail it. The lower-case copy serves the comparison only; the result keeps its
    // case.
    const std::string address = Url::Unescape(data.GetString(key));
    const std::string lower = Strings::ToLower(address);
    if (!address.empty() && !lower.starts_with("http://") && !lower.starts_with("https://"))
        Fail("{} is not an http or https address: {}", key, address);
    return address;
}

VersionLookup::Answer Apply(const std::string& reply, const Json& data) {
    // Both addresses are checked before anything is stored, so a bad spare address also rejects
    // the reply and leaves the earlier state as it was.
    const std::string url = AddressOf(data, "res_url"), spareUrl = AddressOf(data, "res_url2");
    if (url.empty()) Fail("the reply has no res_url");
    GameSdkData::versionStr = reply;
    GameSdkData::SetVersionData(data);
    XLogger::INFO("php成功返回地址：" + url + spareUrl);

    const bool isTestBuild = Application::version() == kTestVersion;
    // A test build still needs a valid res_url in the reply, and still takes its spare address
    // from there.
    AssetDefine::RemoteDownloadUrl = isTestBuild ? XConfig::defaultConfig()->testDownloadUrls().front() : url;
    // Without this, the spare address of an earlier reply would stay in the list.
    AssetDefine::RemoteSpareUrls->Clear();
    if (!spareUrl.empty()) AssetDefine::RemoteSpareUrls->Add(spareUrl);
    return {.force = IntegerOf(data["force"]) == 1};
}

} // namespace

void VersionLookup::Request(const TextCallback& onReply, const TextCallback& onError) {
    const Ref<XConfig> config = XConfig::defaultConfig();
    const auto parameters = New<WebSCRequest::Parameters>();
    parameters->Set("app_ver", Application::version());
    parameters->Set("code_ver", config->codeVer().value_or(""));
    parameters->Set("img_sub", "1");
    parameters->Set("os_code", OsCode());
    parameters->Set("channel_id", ChannelId(*config));
    const auto report = [onError](WebSCRequest::ErrorType, const Ref<HttpRequest>& request) {
        onError(request->error());
    };
    WebSCRequest::NGet(parameters, "client", "get_version", onReply, report, kTimeOutMilliseconds);
}

std::optional<VersionLookup::Answer> VersionLookup::Accept(const std::string& reply) {
    // Text that is not JSON becomes an empty document, which has no success code and so ends as a
    // refusal.
    const Json json = Json::TryParse(reply).value_or(Json());
    const int code = IntegerOf(json["code"]);
    try {
        if (code == kSuccessCode) return Apply(reply, json["data"]);
    } catch (const Error& failure) {
        XLogger::WARNING_Format("get_version: {0}", failure.what());
    }
    // Also reached when Apply has failed, so the logged code can be 1000.
    XLogger::INFO_Format("PHP get_version 失败 code {0}立即重试!", code);
    return std::nullopt;
}
