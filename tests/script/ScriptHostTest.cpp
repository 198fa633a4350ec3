/*
 * Starts the script environment on packed game content and checks which code runs, in what order
 * and from which source. A typical test packs its scripts, creates the host component and steps
 * frames until the start either reaches the running state or records an error. Run modes,
 * downloaded files and developer files are global or on disk, so they have to be in place before
 * the host is created. Tests that start more than once call Restart between the runs. The later
 * tests examine the running environment: preloading, garbage collection, disposal and waits.
 */
#include "core/AssetDefine.h"
#include "core/RunModes.h"
#include "core/XConfig.h"
#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/host/Application.h"
#include "engine/scene/Time.h"
#include "script/HostLuaInterface.h"
#include "script/LuaEnvironment.h"
#include "script/LuaLoader.h"
#include "script/ScriptHooks.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/PackedContent.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using AssetManagement::AssetDefine;
using testing::HasSubstr;
using Testing::PackedContent;

// Holds the packed content and the latest host for one test. Pack has to come before StartScripts,
// because the scripts are read from what it wrote.
class ScriptHost : public Testing::LuaFixture {
protected:
    /// Packs a game that starts, with these files added or replaced, as the built-in content.
    void Pack(PackedContent::Sources files = {}) {
        // Insert leaves an entry that is already present, so a test's own require.lua or main.lua
        // wins over these defaults.
        files.insert({{"scripts/game/require.lua", "return {start = function() end, progress = 1}"},
                      {"scripts/game/main.lua", "return {main = function() entry = 'main' end,"
                                                "        main_editor = function() entry = 'editor' end}"}});
        content = std::make_unique<PackedContent>(files, scratchFolder());
        RunModes::assetBundleMode = true;
    }

    // Waits for success or failure alike, so tests of a failing start can use it too. ASSERT_TRUE
    // needs a void function and returns only from here; the calling test carries on after a
    // failure.
    void StartScripts() {
        host = SceneObject::Create("Host")->AddComponent<LuaEnvironment>();
        host->LuaMain();
        ASSERT_TRUE(
            StepUntil([&] { return host->initProgress == LuaEnvironment::kRunning || !host->initError().empty(); }));
    }

    // Module names are dotted and get the suffix .bytes, so "game.main" is stored as
    // "game.main.bytes".
    static Bytes ArchiveOf(const PackedContent::Sources& modules) {
        std::vector<PackedAsset> assets;
        for (const auto& [name, code] : modules) assets.push_back({name + ".bytes", "text", ToBytes(code)});
        return WriteArchive("scripts", assets);
    }

    std::unique_ptr<PackedContent> content;
    Ref<LuaEnvironment> host;
};

// Derived(7) must run only Derived's own constructor, so baseRan stays unset although Base has
// one. Where two mixins give the same field the later one wins, and a field that neither gives,
// such as kept, comes from the base.
TEST_F(ScriptHost, ClassesCopyTheirBaseAndMixinsAndRunOneConstructor) {
    LuaEnvironment::CreateLuaEnv();
    RunLua(R"(
        local Base = class("Base")
        function Base:ctor() self.baseRan = true end
        Base.greeting, Base.kept = "base", 1
        local Derived = class(Base, "Derived", {greeting = "first"}, {greeting = "second"})
        function Derived:ctor(value) self.value = value end
        local object = Derived(7)
        assert(object.value == 7 and not object.baseRan and object.greeting == "second" and object.kept == 1)
        assert(Derived.base == Base and Derived.__className == "Derived" and Base.base == nil and Base().baseRan)
        print_war("careful"))");
    EXPECT_TRUE(Logged("[Lua]: careful"));
}

// The launcher raises its counter before it fails, so runs == 1 shows that it was started once
// even though the environment is created first and the host started afterwards.
TEST_F(ScriptHost, TheLauncherScriptRunsOnceAndItsFailureDoesNotStopTheStart) {
    Pack({{"scripts/game/config/launcher.lua", "runs = (runs or 0) + 1; error('broken launcher')"}});
    LuaEnvironment::CreateLuaEnv();
    StartScripts();
    EXPECT_TRUE(TakeError("broken launcher"));
    RunLua("assert(runs == 1 and entry == 'main')");
}

// The script's own progress is added to 1, so 0.25 shows as 1.25 and stays there however many
// frames pass. Once the script reports 1, one step brings the value to 2 with main not yet run,
// and the next step runs main and gives 10.
TEST_F(ScriptHost, MainRunsInTheFrameAfterRequireHasFinished) {
    Pack({{"scripts/game/require.lua", R"(
        steps = {progress = 0.25, progressText = "tables"}
        function steps.start() function get_lan(id) return "text " .. id end end
        return steps)"},
          {"data/default.xcfg", R"({"isEditorModel": true, "m_TestDownloadUrls": ["http://127.0.0.1/"]})"}});
    // Reads the packed default.xcfg, whose isEditorModel makes the start call main_editor and not
    // main. It therefore has to follow Pack and precede LuaMain.
    XConfig::ReadConfigAtFile();
    host = SceneObject::Create("Host")->AddComponent<LuaEnvironment>();
    // The placeholder is returned until a script defines get_lan, which happens here only when
    // start runs.
    EXPECT_EQ(HostLuaInterface::GetLanguage(5), "⊙");
    host->LuaMain();
    Step(5);
    EXPECT_EQ(host->initProgress, 1.25f);
    EXPECT_EQ(host->initProgressText, "tables");
    EXPECT_EQ(HostLuaInterface::GetLanguage(5), "text 5");

    RunLua("steps.progress = 1");
    Step();
    EXPECT_EQ(host->initProgress, 2);
    RunLua("assert(entry == nil)");
    Step();
    EXPECT_EQ(host->initProgress, 10);
    RunLua("assert(entry == 'editor')");
}

// Each case replaces one of the two start scripts, and its reason must appear both in initError
// and in the logged errors.
TEST_F(ScriptHost, SaysWhyTheScriptsCannotStart) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"scripts/game/require.lua", "return 5", "must return a table"},
        {"scripts/game/main.lua", "return {main = function() error('no map') end}", "game.main:1: no map"},
        {"scripts/game/main.lua", "require 'absent'", "module 'absent' not found"}};
    for (const auto& [path, code, reason] : cases) {
        Restart();
        Pack({{path, code}});
        StartScripts();
        EXPECT_THAT(host->initError(), HasSubstr(reason));
        EXPECT_TRUE(TakeError(reason));
    }
    Restart();
    Pack();
    // Pack has just written this archive; deleting it makes the start stop at 0.75.
    Files::Delete(AssetDefine::BuildinAssetPath() + AssetDefine::kScriptArchive);
    StartScripts();
    EXPECT_EQ(host->initProgress, 0.75f);
    EXPECT_TRUE(TakeError("cannot open the script archive"));
    TakeErrors();
}

// A signature covers the archive's name and its bytes and must come from the publisher's key.
TEST_F(ScriptHost, UsesADownloadedArchiveOnlyWhenThePublisherSignedIt) {
    Pack({{"scripts/game/config/launcher.lua", "launcher = 'built in'"}, {"scripts/origin.lua", "return 'built in'"}});
    const Bytes archive =
        ArchiveOf({{"game.config.launcher", "launcher = 'downloaded'"}, {"origin", "return 'downloaded'"}});
    const Bytes key = Files::ReadBytes(content->job.keyFolder + "/publisher.key");
    const std::string name = AssetDefine::kScriptArchive;
    const Bytes genuine = Signature::Sign(key, name, archive);

    // Starts afresh with the same downloaded archive and the given signature. The old .sig file is
    // deleted first because an empty argument has to mean that no signature file exists. The
    // result joins what the launcher set at the start with what require returns, so both must come
    // from the same archive.
    const auto originWith = [&](const Bytes& signature) {
        Restart();
        RunModes::assetBundleMode = true;
        Files::WriteBytes(AssetDefine::LuaPath(), archive);
        Files::Delete(AssetDefine::LuaPath() + ".sig");
        if (!signature.empty()) Files::WriteBytes(AssetDefine::LuaPath() + ".sig", signature);
        SceneObject::Create("Host")->AddComponent<LuaEnvironment>();
        return Eval<std::string>("launcher .. ', ' .. require 'origin'");
    };
    EXPECT_EQ(originWith(genuine), "downloaded, downloaded");
    // In turn: no signature, one over different bytes, one for another archive name and one made
    // with a different key. Each time the start falls back to the built-in scripts.
    for (const Bytes& forged :
         {Bytes(), Signature::Sign(key, name, ToBytes("other bytes")), Signature::Sign(key, "01/other.asset", archive),
          Signature::Sign(SigningKeys::Generate().privateKey, name, archive)})
        EXPECT_EQ(originWith(forged), "built in, built in");
    // Without the public key there is nothing to check against, so even the genuine signature is
    // not accepted.
    Files::Delete(dataFolder() + "/publisher.pub");
    EXPECT_EQ(originWith(genuine), "built in, built in");
}

TEST_F(ScriptHost, LooksInTheMainArchiveThenTheNestedOneThenLooseFiles) {
    static std::string s_Library;
    // The lambda writes to a static and so needs no capture. The previous hook is put back
    // straight after the start, which also happens if StartScripts fails, since its assertion
    // returns only from that function.
    const auto hook = std::exchange(ScriptHooks::sportLibrary, [](const Ref<Object>& it) { s_Library = it->name(); });
    Pack({{"pack.json", R"({"scripts": {"folder": "scripts", "nested": "scripts/rules/**", "assets": "*.txt"}})"},
          {"SportLibrary.txt", "curves"},
          {"scripts/rules/fight.lua", "return 'nested'"}});
    LuaLoader::recordRequire = true;
    LuaLoader::set_LuaPath(storageFolder() + "/lua/");
    Files::WriteText(LuaLoader::LuaPath() + "Tools/Loose.lua", "error('from a file')");
    Files::WriteText(LuaLoader::LuaPath() + "game/Main.lua", "return 'loose'");
    StartScripts();
    ScriptHooks::sportLibrary = hook;

    EXPECT_EQ(s_Library, "SportLibrary");
    // Game.Main exists both packed and as a loose file; only the packed one returns a table with
    // main, so this shows the archive being preferred.
    RunLua("assert(require 'Rules.Fight' == 'nested' and require('Game.Main').main)");
    EXPECT_THAT(LuaError("require 'Tools.Loose'"), HasSubstr("Tools/Loose.lua:1: from a file"));
    EXPECT_THAT(Files::ReadText(LuaLoader::s_LogFilePath()),
                testing::AllOf(HasSubstr("tools.loose"), HasSubstr("Tools.Loose")));
    // Lua caches modules under the exact name, so the new spelling game.Main forces another
    // search. With the flag set, that search takes the loose file first.
    RunLua("Host.LuaLoader.assetBundleModeLocalCode = true; assert(require 'game.Main' == 'loose')");
}

// The same developer files lie in place for both starts, and only the debug flag differs. In the
// second, x.lua sets extra before it raises, and its error does not keep the start from reaching
// 10.
TEST_F(ScriptHost, OnlyDebugBuildsRunTheDeveloperFiles) {
    Pack({{"scripts/origin.lua", "return 'packed'"}});
    Files::WriteText(AssetDefine::ExternalSDCardsPath() + "x.lua", "extra = true; error('in x')");
    Files::WriteBytes(AssetDefine::ExternalSDCardsPath() + "devscript.lua",
                      ArchiveOf({{"game.require", "return {start = print, progress = 1}"},
                                 {"game.main", "return {main = print}"},
                                 {"origin", "return 'developer'"},
                                 {"tempcode", "short"}}));
    StartScripts();
    RunLua("assert(not extra and require 'origin' == 'packed')");

    Restart();
    Application::SetDebugBuild(true);
    StartScripts();
    RunLua("assert(extra and require 'origin' == 'developer')");
    EXPECT_EQ(host->initProgress, 10);
    EXPECT_TRUE(TakeError("in x"));
    EXPECT_TRUE(TakeError("too short"));
}

// Of the seven names only a and b reach the listener. The empty name, the loaded game.main and the
// repeated a are passed over, c is required by the script before its turn, and absent only logs an
// error. The listener records a name before it fails on a, so b coming after it shows that the
// queue goes on.
TEST_F(ScriptHost, PreloadsWhatIsNotLoadedYetAndSurvivesAFailingListener) {
    Pack({{"scripts/a.lua", "return 'a'"}, {"scripts/b.lua", "return 'b'"}, {"scripts/c.lua", "return 'c'"}});
    StartScripts();
    PlayLua(R"(
        local host, seen = Host.LuaEnvironment, {}
        host.onSyncScriptLoad = function(name) seen[#seen + 1] = name; assert(name ~= "a", "listener fails") end
        for _, name in ipairs({"c", "a", "", "game.main", "absent", "a", "b"}) do host.Instance:AddPreLoadScript(name) end
        coroutine.yield()
        assert(require "c" == "c")
        repeat coroutine.yield() until seen[#seen] == "b"
        assert(table.concat(seen) == "ab", table.concat(seen))
        assert(require "a" == "a")
        package.loaded.a = nil
        assert(require "a" == "a"))");
    EXPECT_TRUE(TakeError("listener fails"));
    EXPECT_TRUE(TakeError("不存在 absent"));
}

// The baseline is taken with about 3 MB of ballast after a full collection. The multiplier stays
// at 200 until 104 strings of a million bytes each add roughly 104 MB, and then rises to 5000.
TEST_F(ScriptHost, TheCollectorSpeedsUpOnlyWellAboveItsBaseline) {
    Pack();
    StartScripts();
    RunLua("ballast = ('x'):rep(3e6); collectgarbage(); Host.LuaEnvironment.Instance:GCOptimize()");
    EXPECT_EQ(lua().collectorPause(), 100);
    Step(5);
    EXPECT_EQ(lua().collectorStepMultiplier(), 200);
    RunLua("more = {}; for i = 1, 104 do more[i] = ballast:sub(1, 1e6) .. i end");
    Step(5);
    EXPECT_EQ(lua().collectorStepMultiplier(), 5000);
}

// Both the listener and the language interface hold get_lan, so DisposeLuaEnv has to leave the
// runtime alive and logs where the function was defined. Destroying the host then removes it.
TEST_F(ScriptHost, TheRuntimeStaysWhileTheHostHoldsScriptFunctions) {
    Pack();
    StartScripts();
    RunLua("function get_lan() end; Host.LuaEnvironment.onSyncScriptLoad = get_lan");
    HostLuaInterface::InitAllInterface(lua());
    host->DisposeLuaEnv();
    EXPECT_TRUE(LuaEnvironment::LuaEnv());
    EXPECT_TRUE(Logged("test:1"));
    host->DestroyImmediate();
    EXPECT_FALSE(LuaEnvironment::LuaEnv());
}

TEST_F(ScriptHost, ALuaRoutineCallsBackAfterAnyKindOfWait) {
    PlayLua(R"(
        local Engine = Host.Engine
        local waiter = Engine.SceneObject("Waits"):AddComponent(Host.LuaRoutine)
        local function framesFor(wait)
            local first, last = Engine.Time.frameCount
            waiter:YieldAndCallback(wait, function() last = Engine.Time.frameCount end)
            assert(not last, "called back at once")
            repeat coroutine.yield() until last
            return last - first
        end
        assert(framesFor(nil) == 1 and framesFor("anything") == 1 and framesFor(waiter) == 1)
        assert(framesFor(Engine.Seconds(0.11)) == 6 and framesFor(Engine.RealSeconds(0.11)) == 6)
        assert(framesFor(Engine.EndOfFrame()) <= 1 and framesFor(Engine.Routine()) == 1)
        assert(waiter.sceneObject.hidden)

        local request, doneThen = Engine.HttpRequest.Load("absent"), nil
        waiter:YieldAndCallback(request, function() doneThen = request.isDone end)
        for _ = 1, 3 do coroutine.yield() end
        assert(doneThen == nil)
        request:Send()
        repeat coroutine.yield() until doneThen

        waiter:YieldAndCallback(nil, nil)
        coroutine.yield()
        waiter:YieldAndCallback(nil, function() error("after its end") end)
        waiter:DestroyImmediate()
        coroutine.yield())");
    EXPECT_TRUE(TakeError("no callback"));
}

} // namespace
