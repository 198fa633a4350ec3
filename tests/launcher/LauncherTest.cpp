/*
 * Starts the launcher against a local HTTP server and follows it from the configuration file to
 * the game's main Lua script, with the stops on the way: splash, version lookup, alerts and the
 * desktop version list. A typical test publishes a small packed game, creates the launcher and
 * steps frames until a screen, an alert or the Lua environment shows how far it came. Failures are
 * made by leaving out or replacing a published file, or by having the server answer with faults.
 * Scripts report back through Lua globals such as `entry`, which the test reads with RunLua.
 */
#include "launcher/Launcher.h"

#include "core/AssetDefine.h"
#include "core/UpdateConst.h"
#include "core/XConfig.h"
#include "diagnostics/profiler/XProfiler.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Zlib.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"
#include "engine/host/Preferences.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/text/Text.h"
#include "launcher/VersionLookup.h"
#include "launcher/WindowsLauncher.h"
#include "launcher/screens/DefaultAlertGUI.h"
#include "launcher/screens/DefaultLoaderGUI.h"
#include "motion/SportLibrary.h"
#include "script/LuaEnvironment.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/PackedContent.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"
#include "ui/controls/XButton.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Testing;
using AssetManagement::AssetDefine;
using testing::ElementsAre;
using testing::HasSubstr;

// Serving replies, injecting faults and counting requests all go by this one path.
constexpr const char* kLookup = "/client/get_version";

class Start : public WithLua<WithUi<RenderFixture>> {
protected:
    /// The machine's graphics device is not under test.
    ~Start() override { TakeError("IsSupports"); }

    /// Packs and serves a game whose content is all built in. `config` and `files` add to it or replace parts of it.
    void Publish(const Json::Object& config = {}, PackedContent::Sources files = {}) {
        // Both entries lead to the same server, so the content is found whichever of them is used.
        const Json::Array addresses{server.Url("/"), server.Url("/")};
        Json settings = Json::Object{{"m_CenterUrl", server.Url()}, {"m_TestDownloadUrls", addresses}};
        // Set comes after the defaults, so a key in `config` wins over the one written above. The
        // desktop tests replace m_TestDownloadUrls this way.
        for (const auto& [key, value] : config) settings.Set(key, value);
        // Inserting leaves a path that is already there alone, so a file handed in by the test
        // wins over the default with the same path. Passing another main.lua or pack.json
        // therefore replaces it whole.
        files.insert({{"data/default.xcfg", settings.Dump()},
                      {"pack.json", R"({"data": "data", "scripts": {"folder": "scripts", "assets": "*.asset"},
                           "archives": [{"name": "base.asset", "files": "base/*", "options": "BUILDING"}]})"},
                      {"SportLibrary.asset", R"({"$type": "SportLibrary"})"},
                      {"base/RUdarAudioMixer.mixer", R"({"name": "Master"})"},
                      {"base/GUI_Login_View.prefab", "{}"},
                      {"scripts/game/require.lua", "return {start = function() end, progress = 1}"},
                      {"scripts/game/main.lua", "return {main = function() entry = 'main' end,"
                                                "        main_editor = function() entry = 'editor' end}"}});
        content = std::make_unique<PackedContent>(files, scratchFolder());
        server.ServeFolder(content->serverFolder());
    }

    void AnswerLookups(const Json& reply) {
        // The body is the JSON text deflated, so a test states a readable reply while the launcher
        // receives compressed bytes.
        server.Serve(kLookup, std::string(AsText(Zlib::Deflate(AsBytes(reply.Dump())))));
    }

    void Launch() {
        // The screen size is set before the launcher exists, and one frame passes after it is
        // added, so a test can look straight away at what the first frame opened.
        Screen::SetResolution(320, 180);
        launcher = SceneObject::Create("rudar")->AddComponent<Launcher>();
        Step();
    }

    bool ReachesTheScripts() {
        // The environment is checked first because there is none until the launcher has come far
        // enough to create it.
        return StepUntil([] { return LuaEnvironment::Instance() && LuaEnvironment::Instance()->initProgress == 10; });
    }

    static Ref<DefaultAlertGUI> alert() { return DefaultAlertGUI::s_DefaultAlertGUI(); }
    /// Waits for an alert, and gives its content.
    std::string NextAlert() {
        // On a time-out this gives a text instead of failing, so the caller's comparison fails and
        // prints "no alert" next to the text it expected.
        if (!StepUntil([] { return bool(alert()->instanceObject()); })) return "no alert";
        Step();
        return alert()->contentText()->text();
    }

    // Members are destroyed in reverse order, so the server goes last, after the content whose
    // folder it serves.
    HttpTestServer server;
    std::unique_ptr<PackedContent> content;
    Ref<Launcher> launcher;
};

TEST_F(Start, LeadsFromTheConfigurationToTheMainScript) {
    // This script runs before the main one. Its assert demands that the launcher's settings are
    // already visible to Lua by then, and `early` proves later that it ran at all.
    Publish({}, {{"scripts/game/config/launcher.lua", "assert(Host.Launcher.assetBundleMode); early = true"}});
    Launch();
    EXPECT_TRUE(DefaultLoaderGUI::s_DefaultLoaderGUI()->instanceObject());
    EXPECT_EQ(Time::targetFrameRate(), 30);
    ASSERT_TRUE(ReachesTheScripts());
    // main and main_editor each leave a different word in `entry`, so "main" also proves that the
    // editor's entry was not taken.
    RunLua(R"(
        assert(early and entry == "main" and Host.Launcher.isNativeCode and Host.AudioManager.isInitSuccessful)
        assert(Host.DefaultLoaderGUI.isEnterGame and Host.DefaultLoaderGUI.s_DefaultLoaderGUI.progressText.text == "100/100"))");
    EXPECT_TRUE(SportLibrary::sl);
    // The published configuration does not switch on m_GetUrlByPHP, so no lookup may be sent.
    EXPECT_EQ(server.RequestCount(kLookup), 0);
}

TEST_F(Start, ADevelopmentRunHasTheProfilerAndAPlainRunNone) {
    Publish();
    Launch();
    EXPECT_FALSE(launcher->GetComponent<XProfiler>());
    Restart();
    // The flag has to be set before Launch, as the profiler is looked for right after its single
    // frame. The content published above serves both runs.
    Application::SetDebugBuild(true);
    Launch();
    EXPECT_TRUE(launcher->GetComponent<XProfiler>());
}

TEST_F(Start, WithTheSdkTheSplashComesBeforeTheLoadingScreen) {
    Publish({{"m_SDKPattern", true}, {"m_startScreenImgs", Json::Array{"logo.png"}}},
            {{"data/logo.png", std::string(AsText(Picture{1, 1, false, {Color32()}}.EncodePng()))}});
    Launch();
    // The one picture stays for two seconds. At 1.8 seconds the loading screen must still be
    // absent, and at 2.2 the splash must be gone and the loading screen open.
    StepSeconds(1.8);
    EXPECT_FALSE(DefaultLoaderGUI::s_DefaultLoaderGUI()->instanceObject());
    StepSeconds(0.4);
    EXPECT_TRUE(DefaultLoaderGUI::s_DefaultLoaderGUI()->instanceObject());
    EXPECT_FALSE(SceneObject::Find("ScreenImage"));
}

TEST_F(Start, TheLookupWaitsForTheNetworkRetriesFiveTimesAndThenAsksEachTime) {
    Publish({{"m_GetUrlByPHP", true}, {"m_CodeVer", "7"}});
    // The first address ends in an encoded slash and `force` is text, not a number. The launch
    // only succeeds if the address is decoded, and forceUpdate must still come out true.
    const Json data = Json::Object{{"res_url", server.Url("%2F")}, {"res_url2", server.Url("/")}, {"force", "1"}};
    AnswerLookups(Json::Object{{"code", 1000}, {"data", data}});
    // The seven faults are used up in this order: the first request and its five retries bring the
    // counter to 6 and raise an alert, one press asks once more and brings it to 7, and the next
    // press gets the real reply.
    server.Inject(kLookup, HttpTestServer::Fault::Status(500), 7);
    Device::set_reachability(NetworkReachability::NotReachable);
    Launch();
    EXPECT_EQ(NextAlert(), UpdateConst::GetLanguage(11302));
    EXPECT_EQ(server.RequestCount(kLookup), 0);
    Device::set_reachability(NetworkReachability::LocalNetwork);
    Step();

    for (const int failures : {6, 7}) {
        EXPECT_EQ(NextAlert(), UpdateConst::GetLanguage(11307));
        EXPECT_EQ(launcher->getReaptNum, failures);
        Tap(alert()->sureBtn()->transform());
    }
    ASSERT_TRUE(ReachesTheScripts());
    EXPECT_EQ(launcher->getReaptNum, 0);
    EXPECT_TRUE(Launcher::forceUpdate);
    // The first request of all is the lookup, since content is fetched only after it has been
    // answered.
    EXPECT_THAT(server.Requests().front().target,
                HasSubstr("app_ver=1.0.0&channel_id=100100&code_ver=7&img_sub=1&os_code=2"));
    TakeError("500");
}

TEST_F(Start, OnlyAWholeReplyWithWebAddressesChangesTheContentAddresses) {
    Publish();
    // The configuration supplies the address that every refused reply below must leave in place,
    // so it is read first.
    XConfig::ReadConfigAtFile();
    // Each reply breaks one condition: no text, not an object, another code, no data, no address,
    // an address that is a number, and one that is not a web address. In the last, a bad second
    // address spoils a good first one, so nothing may be taken over in part.
    for (const char* reply : {"", "[]", R"({"code": 1001, "data": {"res_url": "http://a/"}})", R"({"code": 1000})",
                              R"({"code": 1000, "data": {}})", R"({"code": 1000, "data": {"res_url": 5}})",
                              R"({"code": 1000, "data": {"res_url": "file%3A///etc/"}})",
                              R"({"code": 1000, "data": {"res_url": "http://a/", "res_url2": "/etc/"}})"}) {
        EXPECT_FALSE(VersionLookup::Accept(reply)) << reply;
        EXPECT_EQ(AssetDefine::RemoteDownloadUrl, server.Url("/"));
    }
    const char* good = R"({"code": "1000", "data": {"res_url": "https%3A//a/", "res_url2": "http://b/"}})";
    EXPECT_TRUE(VersionLookup::Accept(good));
    EXPECT_EQ(AssetDefine::RemoteDownloadUrl, "https://a/");

    // With this version the same reply is accepted, yet the main address goes back to the
    // configured one while the spare address still comes from the reply. The spare list holds one
    // entry after two accepted replies, so repeats do not pile up.
    Application::OverrideVersion("99.99.99");
    EXPECT_TRUE(VersionLookup::Accept(good));
    EXPECT_EQ(AssetDefine::RemoteDownloadUrl, server.Url("/"));
    RunLua(
        "local spare = Host.AssetManagement.AssetDefine.RemoteSpareUrls; assert(spare.Count == 1 and spare[0] == 'http://b/')");
}

TEST_F(Start, WithoutAConfigurationAnAlertSaysSoAndQuits) {
    // Nothing was published, so there is no configuration file to read.
    Launch();
    EXPECT_THAT(NextAlert(), HasSubstr("default.xcfg is missing"));
    EXPECT_TRUE(TakeError("default.xcfg"));
    Tap(alert()->sureBtn()->transform());
    EXPECT_EQ(Application::exitCode(), 1);
}

TEST_F(Start, AFailingMainScriptIsShownOnTheAlert) {
    // The error is raised while the file itself runs, before any main function exists. The alert
    // must keep Lua's position, `game.main:1`, with the message.
    Publish({}, {{"scripts/game/main.lua", "error('no world')"}});
    Launch();
    EXPECT_THAT(NextAlert(), HasSubstr("game.main:1: no world"));
    EXPECT_TRUE(TakeError("no world"));
}

TEST_F(Start, StopsOnAnAlertWhenTheMixerIsNotReadyInFifteenSeconds) {
    // This pack.json lists no archives, so the mixer is not among the packed content and can never
    // become ready.
    Publish({}, {{"pack.json", R"({"data": "data", "scripts": {"folder": "scripts"}})"}});
    Launch();
    EXPECT_EQ(NextAlert(), UpdateConst::GetLanguage(12000));
    EXPECT_NEAR(Time::realtimeSinceStartup() - Launcher::launcherInitStime, 15, 2);
    Tap(alert()->sureBtn()->transform());
    // Pressing the button must not let the start go on: twenty frames later the main script has
    // still not set `entry`.
    Step(20);
    RunLua("assert(entry == nil)");
    TakeErrors();
}

TEST_F(Start, TheDesktopLauncherEntersTheChosenVersion) {
    // The capital letter, the doubled slash and the last two folders are there to be dealt with:
    // the list of versions must be asked for at plain `/proj`.
    Publish({{"m_TestDownloadUrls", Json::Array{server.Url("/Proj//assetbundles_1/Android/"), "http://spare/"}}});
    // Only links to folders named assetbundles_ count. `other/` has another name, and the last
    // entry is neither a link nor ends in a slash.
    server.Serve("/proj",
                 R"(<a href="assetbundles_a/"><a href="other/"><a href="assetbundles_b/"> href="assetbundles_c")");
    const Ref<SceneObject> root = SceneObject::Create("rudar");
    // The value " 7 " must be trimmed, and the empty argument skipped so that -mode gets "fast".
    root->AddComponent<WindowsLauncher>()->arguments = {"rudar", "-server", " 7 ", "-mode", "", "fast"};
    Step();
    EXPECT_TRUE(Logged("-server:7") && Logged("-mode:fast"));
    const auto versions = root->GetComponentInChildren<Dropdown>();
    ASSERT_TRUE(StepUntil([&] { return !versions->options().empty(); }));
    EXPECT_THAT(versions->options(), ElementsAre("assetbundles_a", "assetbundles_b"));
    Step();
    SaveScreenshot("start-desktop");

    // With two versions and none chosen yet, this button must not start anything.
    Tap(versions->transform()->Find("Button"));
    EXPECT_FALSE(root->GetComponent<Launcher>());
    versions->set_value(1);
    Tap(versions->transform()->Find("Button_editor"));
    Step();
    const std::string url = server.Url("/proj/assetbundles_b/Desktop/");
    EXPECT_EQ(AssetDefine::RemoteDownloadUrl, url);
    EXPECT_THAT(XConfig::defaultConfig()->testDownloadUrls(), ElementsAre(url, url));
    EXPECT_TRUE(XConfig::defaultConfig()->isEditorModel && Launcher::isNativeCode);
    EXPECT_EQ(Preferences::GetString(WindowsLauncher::CACHE_KEY), "assetbundles_b");
    EXPECT_FALSE(root->GetComponent<WindowsLauncher>());
    TakeError("welcome.mp4");
}

// A drop-down of one entry can never report a change, which would leave nothing to enter.
TEST_F(Start, TheDesktopLauncherChoosesTheOnlyVersionByItself) {
    Publish({{"m_TestDownloadUrls", Json::Array{server.Url("/proj/assetbundles_1/Android/")}}});
    server.Serve("/proj", R"(<a href="assetbundles_only/">)");
    const Ref<SceneObject> root = SceneObject::Create("rudar");
    root->AddComponent<WindowsLauncher>();
    // Looked up anew on each call, because the drop-down may not exist yet in the first frames.
    const auto versions = [&] { return root->GetComponentInChildren<Dropdown>(); };
    ASSERT_TRUE(StepUntil([&] { return versions() && !versions()->options().empty(); }));
    // No value is set beforehand, so the launcher can only start if the single entry was already
    // chosen.
    Tap(versions()->transform()->Find("Button"));
    Step();
    EXPECT_EQ(AssetDefine::RemoteDownloadUrl, server.Url("/proj/assetbundles_only/Desktop/"));
    EXPECT_TRUE(root->GetComponent<Launcher>());
    TakeError("welcome.mp4");
}

} // namespace
