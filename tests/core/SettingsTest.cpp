/*
 * Tests the settings that outlive a run: cache entries with an end time and the configuration
 * file. Time is moved by advancing the clock and a new run is imitated by Restart, so no test
 * waits. The configuration test rewrites one file again and again, and each stage relies on what
 * was read or cached before.
 */
#include "core/AssetDefine.h"
#include "core/LocalCacheUtility.h"
#include "core/XConfig.h"
#include "engine/base/Files.h"
#include "tests/support/LuaFixture.h"

namespace {

using namespace Engine;
using AssetManagement::AssetDefine;
using Settings = Testing::LuaFixture;

constexpr double kDay = 86400;

TEST_F(Settings, ExpiringEntriesLastAcrossRestartsUntilTheirTime) {
    // An entry's time is now plus one day less than the number given, so 'one' is already over for
    // GetDay while GetSameDay still holds, and 'two' ends after one day. 99999 days are about 8.6
    // billion seconds, more than 32 bits can count.
    RunLua(
        "local Cache = Host.LocalCacheUtility; Cache.SaveDay('two', 2); Cache.SaveDay('one', 1); Cache.SaveDay('far', 99999)");
    EXPECT_EQ(LocalCacheUtility::GetString("one"),
              fmt::format(R"({{"time":{},"data":""}})", LocalCacheUtility::GetTimeStamp()));
    EXPECT_FALSE(LocalCacheUtility::GetDay("one"));
    EXPECT_TRUE(LocalCacheUtility::GetSameDay("one"));

    Restart();
    EXPECT_TRUE(LocalCacheUtility::GetDay("two"));
    DateTime::AdvanceClock(kDay + 1);
    EXPECT_FALSE(LocalCacheUtility::GetDay("two"));
    EXPECT_FALSE(LocalCacheUtility::GetSameDay("one"));
    EXPECT_TRUE(LocalCacheUtility::GetDay("far"));

    LocalCacheUtility::SaveString("plain", "no entry");
    EXPECT_TRUE(Eval<bool>("Host.LocalCacheUtility.GetTimeData('plain') == nil"));
    EXPECT_TRUE(TakeError("LocalCacheUtility::GetTimeData() "));
}

TEST_F(Settings, TheConfigurationIsReadOnceAndSetsTheContentAddress) {
    EXPECT_FALSE(XConfig::ReadConfigAtFile());
    EXPECT_TRUE(Logged("XConfig::ReadConfig() file not exists path="));
    Files::WriteText(XConfig::c_Path(), "{}");
    EXPECT_FALSE(XConfig::ReadConfigAtFile());

    Files::WriteText(XConfig::c_Path(), R"({"m_TestDownloadUrls": ["http://a/"], "m_ResourceCode": "", "other": 1})");
    const Ref<XConfig> config = XConfig::ReadConfigAtFile();
    EXPECT_EQ(AssetDefine::RemoteDownloadUrl, "http://a/");
    // An empty string in the file stays an empty string, while an absent channel is nil and absent
    // numbers take their defaults.
    RunLua(R"(
        local config = Host.XConfig.defaultConfig
        assert(config.resourceCode == "" and config.channelId == nil)
        assert(config.initDownloadTag == -1 and config.downloadSizeFactor == 1)
        config.isEditorModel = true
        Host.XConfig.CreateConfig(config)
    )");
    // ReadConfigAtFile returns the object it already holds, while ReadConfig parses the file again
    // and so proves that CreateConfig wrote the flag.
    EXPECT_EQ(XConfig::ReadConfigAtFile(), config);
    EXPECT_TRUE(XConfig::ReadConfig(XConfig::c_Path())->isEditorModel);

    Files::WriteText(XConfig::c_Path(), R"({"m_SDKPattern": "yes"})");
    EXPECT_NE(LuaError("Host.XConfig.ReadConfig(Host.XConfig.c_Path)").find("default.xcfg: $.m_SDKPattern"),
              std::string::npos);
}

} // namespace
