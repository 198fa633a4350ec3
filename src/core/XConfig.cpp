#include "core/XConfig.h"

#include "core/AssetDefine.h"
#include "core/GameSdkData.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/reflect/Serializer.h"
#include "engine/scene/Frame.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

constexpr int kIndent = 4;

GameStatic<Ref<XConfig>> s_Default;

} // namespace

Ref<XConfig> XConfig::ReadConfigAtFile() {
    if (*s_Default) return *s_Default;
    if (!Files::Exists(c_Path())) {
        Log::Warning("XConfig::ReadConfig() file not exists path={0}", c_Path());
        return nullptr;
    }
    const Ref<XConfig> config = ReadConfig(c_Path());
    if (config->m_TestDownloadUrls.empty()) {
        Log::Warning("XConfig::ReadConfig() m_TestDownloadUrls has no entry path={0}", c_Path());
        return nullptr;
    }
    AssetDefine::RemoteDownloadUrl = config->m_TestDownloadUrls[0];
    return *s_Default = config;
}

Ref<XConfig> XConfig::defaultConfig() {
    return *s_Default;
}

Ref<XConfig> XConfig::ReadConfig(const std::string& data) {
    const Json json = Json::Parse(Files::ReadText(data), data);
    const Ref<XConfig> config = New<XConfig>();
    JsonPath path(data + ": $");
    path.Report([&] { Serializer::Read(json, *config, {}, path); });
    return config;
}

void XConfig::CreateConfig(const XConfig& cfg) {
    Files::WriteText(c_Path(), Serializer::Write(cfg).Dump(kIndent));
}

std::string XConfig::c_Path() {
    return AssetDefine::streamingAssetsPath() + "/default.xcfg";
}

XConfig::Text XConfig::centerUrl() const {
    return GameSdkData::IsIosVerify() ? m_VerifyAppUrl : m_CenterUrl;
}

void XConfig::ReplaceTestDownloadUrls(const std::string& url) {
    std::ranges::fill(m_TestDownloadUrls, std::string(url));
}
