/*
 * Takes assets through their whole life: request, download or local copy, dependencies,
 * completion, references and delayed unloading. Requests go through AssetUtility and return shared
 * handles; AssetBundleManager holds the bundles behind them, and AssetCache the objects taken from
 * these. Tests that call Serve fetch bundles over HTTP with an almost still clock. Tests about
 * delays step whole seconds, because a bundle goes only some time after its last reference or
 * request.
 */
#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetManager.h"
#include "assets/GameLoaderOptions.h"
#include "assets/XAssetManifest.h"
#include "assets/XAssetsFiles.h"
#include "core/AssetDefine.h"
#include "core/RunModes.h"
#include "core/XConfig.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/content/TextAsset.h"
#include "engine/host/Application.h"
#include "engine/scene/Time.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace AssetManagement;
using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;
using Fault = Testing::HttpTestServer::Fault;

// The folder gives the bundle its name, so "hero/Hero.prefab" lies in hero.asset. A template from
// another folder makes a dependency: hero needs sword and hat, three files in all, and town needs
// guard, which needs sword. Sword is shared, so it shows whether one user's release takes a bundle
// away from another.
const Testing::PackedContent::Sources kGame = {
    {"hero/Hero.prefab", R"({"children": [{"template": "Sword.prefab"}, {"template": "Hat.prefab"}]})"},
    {"guard/Guard.prefab", R"({"children": [{"template": "Sword.prefab"}]})"},
    {"sword/Sword.prefab", "{}"},
    {"hat/Hat.prefab", "{}"},
    {"town/Town.scene", R"({"objects": [{"name": "Well", "template": "Guard.prefab"}]})"},
    {"texts/Motto.txt", "onward"},
    {"builtin/Help.txt", "help"}};

class LoadingTest : public Testing::WithLua<Testing::AssetFixture> {
public:
    /// With slow clocks, so that no time-out comes between a busy machine and its server.
    void Serve(const Testing::PackedContent::Sources& files) {
        ServeAssets(files);
        Time::set_steppedDelta(0.0001);
    }

    // The names come in the map's own order. Tests compare them in any order unless the order of
    // loading is the point.
    static std::vector<std::string> Loaded() { return AssetBundleManager::Instance()->XAssetBundleMap()->Keys(); }
    static std::string Saved(const std::string& name) { return AssetDefine::ExternalSDCardsPath() + name; }
};

TEST_F(LoadingTest, AScriptDownloadsAnAssetGivesItBackAndItsBundlesUnloadOnePerFrame) {
    Serve(kGame);
    // "loader" and "hero" are Lua globals because the second script goes on with them. Three files
    // are expected, for hero, sword and hat, and progress may not fall on its way to 1.
    PlayLua(R"(
        local Assets, Engine = Host.AssetManagement, Host.Engine
        local Utility, progress = Assets.AssetUtility, 0
        assert(Utility.GetNeedDownloadBundleNames("Hero.prefab")[1] == "hero.asset")
        loader = Utility.LoadAsset("Hero.prefab", Engine.SceneObject)
        assert(loader:GetNeedDownloadFileCount() == 3 and loader:GetDownloadReceivedFileCount() == 0)
        loader.onProgress = function(now)
            assert(now >= progress)
            progress = now
            loader:IsDownloading()
        end
        loader.onComplete:Add(function(done) hero = done:Instantiate() end)
        repeat coroutine.yield() until hero
        assert(loader.Error == "" and progress == 1 and loader:IsDownloading() and hero.transform.childCount == 2)
        assert(loader:GetDownloadReceivedFileCount() == 3 and Utility.GetNeedDownloadBundleCount("Hero.prefab") == 0)
        assert(loader:GetDownloadReceivedBytesSize() == loader:GetTotalBytes() and loader:GetSecondByte() > 0)
        assert(Assets.AssetDownloadManager.Instance.totalByteSize == loader:GetDownloadTotalBytesSize())
        assert(loader:GetDownLoaderInfo():find("^1  hero.asset\n"))
    )");
    // Back to normal frames before the unload delay is measured: at 0.0001 s a frame, five seconds
    // would take 50,000 frames.
    Time::set_steppedDelta(kFrameSeconds);
    // The delay counts from the whole second: an object destroyed at 12.4 s is due at 17, and its
    // bundle must go before 17.03. The two dependencies follow in the next two frames, one in
    // each. Afterwards no cache entry, open archive or reverse reference may remain, and the count
    // of an unloaded bundle reads -1.
    PlayLua(R"(
        local Assets, Engine = Host.AssetManagement, Host.Engine
        local Utility, Cache, Bundles = Assets.AssetUtility, Assets.AssetCache, Assets.AssetBundleManager
        local template, unloads = loader:GetRawObject(), {}
        Bundles.onUnLoadComplete:Add(function(bundle)
            table.insert(unloads, {name = bundle.BundleName, frame = Engine.Time.frameCount, time = Engine.Time.time})
        end)
        local due = math.floor(Engine.Time.time) + 5
        Utility.DestroyAsset(hero, 0)
        repeat coroutine.yield() until #unloads == 3
        assert(unloads[1].name == "hero.asset" and unloads[1].time >= due and unloads[1].time < due + 0.03)
        assert(unloads[2].frame == unloads[1].frame + 1 and unloads[3].frame == unloads[1].frame + 2)
        assert(not Host.IsAlive(hero) and not Host.IsAlive(template) and #Engine.Archive.GetOpen() == 0)
        assert(Cache.AllRawObjectMap.Count + Cache.AllInstanceObjectMap.Count + Cache.AllRawObjectNameMap.Count == 0)
        assert(Bundles.Instance:GetReferenceCount("hero.asset") == -1 and Bundles.Instance.loadReverseRefMap.Count == 0)
        assert(Assets.AssetManager.Instance.unloadBundleCount == 3)
    )");
    EXPECT_THAT(Files::ReadText(Saved(AssetBundleManager::logsPath)), HasSubstr("UnLoad: hat.asset"));
}

TEST_F(LoadingTest, ReferencesPinsAndOtherRootsKeepBundlesLoaded) {
    UseAssets(kGame);
    const auto hero = Load("Hero.prefab")->Instantiate<SceneObject>();
    const auto guard = Load("Guard.prefab")->Instantiate<SceneObject>();
    const auto second = AssetCache::InstantiateObject<SceneObject>("Guard.prefab", guard->transform());
    // Nothing refers to Motto, since loading alone takes no reference; only the pinned time keeps
    // its bundle through all the waits below.
    Load("Motto.txt")->XAssetBundle()->DestoryTime = XAssetBundle::kPinned;
    EXPECT_THAT(OutstandingReferences(), ElementsAre("Hero.prefab x1", "Guard.prefab x2"));

    AssetUtility::DestroyAsset(hero);
    // With a delay of 2 the copy must still live after one second.
    AssetUtility::DestroyAsset(second, 2);
    StepSeconds(1);
    EXPECT_TRUE(second);
    StepSeconds(40);
    EXPECT_FALSE(second);
    // Hat went with hero, its only user. Sword was needed by hero too, but stays because guard
    // still has one reference.
    EXPECT_THAT(Loaded(), UnorderedElementsAre("guard.asset", "sword.asset", "texts.asset"));

    AssetUtility::DestroyAsset(guard);
    StepSeconds(3);
    // Three seconds into the short delay the bundle is loaded again, without a reference being
    // taken. That starts a longer wait: it is still there 28 s later and gone by 31 s.
    Load("Guard.prefab");
    StepSeconds(28);
    EXPECT_EQ(Loaded().size(), 3u) << "a new request cancels the short delay";
    StepSeconds(3);
    EXPECT_THAT(Loaded(), ElementsAre("texts.asset"));
}

TEST_F(LoadingTest, APreloadIsCachedWithoutAReferenceAndCanBeRepeatedAfterItsBundleHasGone) {
    UseAssets(kGame);
    for (int round = 0; round < 2; ++round) {
        // Longer than an unreferenced bundle stays, so the second round finds nothing left of the
        // first and has to load afresh.
        StepSeconds(32);
        EXPECT_THAT(Loaded(), IsEmpty());
        AssetUtility::PreLoadAssetGroup("Motto.txt,Hat.prefab");
        // A plain request for an asset still being preloaded joins it and takes away its caching.
        // That is why Motto ends up in the raw cache and Hat does not.
        AssetUtility::LoadAsset<Object>("Hat.prefab");
        FinishLoads();
        EXPECT_TRUE(AssetCache::ContainsRawObject("Motto.txt"));
        EXPECT_FALSE(AssetCache::ContainsRawObject("Hat.prefab"));
        EXPECT_THAT(OutstandingReferences(), IsEmpty());
    }
    // The wrong type throws without taking a reference; otherwise the count below would be 3.
    EXPECT_THROW(AssetCache::GetRawObject<SceneObject>("Motto.txt"), Engine::Error);
    const auto motto = AssetCache::GetRawObject<TextAsset>("Motto.txt");
    // A text is not copied: Instantiate returns the cached object itself and counts one more
    // reference, which makes 2 with the one from GetRawObject.
    EXPECT_EQ(Load("Motto.txt")->Instantiate(), motto);
    EXPECT_THAT(OutstandingReferences(), ElementsAre("Motto.txt x2"));
    AssetUtility::DestroyAsset(motto);
    // Two calls give back the two references. The object stays readable because its bundle is
    // still loaded, and the third call finds nothing to give back and logs an error.
    AssetUtility::DestroyAsset(motto);
    EXPECT_EQ(motto->text(), "onward");
    AssetUtility::DestroyAsset(motto);
    EXPECT_TRUE(TakeError("Object Cache not exist"));
}

TEST_F(LoadingTest, AReferenceTakenThroughAWaitingHandleKeepsTheBundle) {
    UseAssets(kGame);
    assets().Finish(AssetUtility::PreLoadAsset("Motto.txt"));
    // The object is already cached, so this new handle can hand it out before a frame has stepped
    // it. The reference taken that way must still be counted on the bundle once the handle
    // completes.
    const auto motto = AssetUtility::LoadAsset<TextAsset>("Motto.txt")->GetRawObject<TextAsset>();
    FinishLoads();
    EXPECT_EQ(Load("Motto.txt")->XAssetBundle()->RawReferenceCount, 1);
}

TEST_F(LoadingTest, RequestsShareAHandleAndAFailingListenerHoldsUpNoOther) {
    UseAssets(kGame);
    // The asset type is not part of a handle's identity, so both requests return the same one.
    // Assigning onComplete sets the first listener and Add appends another, which must run
    // although the first one throws: two calls. A listener added with Add during the completion
    // comes too late, or calls would be 100. Asking for a text as a SceneObject is no error but
    // yields nil.
    PlayLua(R"(
        local Utility, Engine = Host.AssetManagement.AssetUtility, Host.Engine
        local first, calls, done = Utility.LoadAsset("Motto.txt", Engine.TextAsset), 0, false
        assert(Utility.LoadAsset("Motto.txt", Engine.SceneObject) == first)
        first.onProgress = function() error("bad progress") end
        first.onComplete = function()
            calls = calls + 1
            Utility.LoadAsset("Motto.txt", Engine.TextAsset).onComplete:Add(function() calls = 100 end)
            error("bad completion")
        end
        first.onComplete:Add(function() calls = calls + 1 end)
        Utility.LoadAsset("Help.txt", Engine.SceneObject).onComplete = function(loader)
            done = loader.Error == "" and loader:Instantiate() == nil
        end
        repeat coroutine.yield() until done and calls > 0
        for _ = 1, 3 do coroutine.yield() end
        assert(calls == 2 and first:Instantiate().text == "onward")
    )");
    EXPECT_TRUE(TakeError("bad progress"));
    EXPECT_TRUE(TakeError("bad completion"));
}

TEST_F(LoadingTest, WhoAsksForAnAssetFromInsideItsCompletionHearsOfItInTheNextFrame) {
    UseAssets(kGame);
    using Listener = Callback<void(Ref<AssetInternalLoader>)>;
    const auto request = [] { return AssetUtility::LoadAsset<TextAsset>("Motto.txt"); };
    std::vector<int> frames;
    const Listener note = [&](Ref<AssetInternalLoader> done) {
        if (done->GetRawObject()) frames.push_back(Time::frameCount());
    };
    // Two listeners with equal bodies but separate identities: Remove has to find the one it is
    // given.
    const Listener never = [](Ref<AssetInternalLoader>) { ADD_FAILURE(); };
    const Listener withdrawn = [](Ref<AssetInternalLoader>) { ADD_FAILURE(); };
    WhenLoaded(request(), note);
    WhenLoaded(request(), [&](Ref<AssetInternalLoader>) {
        // WhenLoaded still delivers when called during the completion, one frame later. A plain
        // Add, as for "never" below, is not heard any more.
        WhenLoaded(request(), note);
        WhenLoaded(request(), withdrawn);
        request()->onComplete.Remove(withdrawn);
        request()->onComplete.Add(never);
    });
    Load("Motto.txt");
    // Leaves time for the late listener, and would also expose one that is called too often.
    StepSeconds(0.2f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_FALSE(AssetManager::Instance()->isLoading());
}

TEST_F(LoadingTest, AHandleWhoseBundleIsReleasedUnderItAsksAgain) {
    UseAssets(kGame);
    // The bundle is taken away in the gap after it has entered the map and before the handle is
    // done. The handle must request it again instead of waiting for ever or ending in an error.
    PlayLua(R"(
        local Assets = Host.AssetManagement
        local loader = Assets.AssetUtility.PreLoadAsset("Town.scene")
        local bundles = Assets.AssetBundleManager.Instance
        repeat coroutine.yield() until bundles.XAssetBundleMap:ContainsKey("town.asset")
        assert(not loader:IsDone())
        bundles:UnloadScene("town.asset")
        repeat coroutine.yield() until loader:IsDone()
        assert(loader.Error == "")
    )");
}

TEST_F(LoadingTest, BadRequestsEndInTheirErrorTexts) {
    Serve(kGame);
    EXPECT_EQ(AssetUtility::LoadAsset<Object>(""), nullptr);
    EXPECT_TRUE(TakeError("LoadBundleAsset is IsNullOrEmpty"));
    EXPECT_EQ(Load("Nobody")->Error(), "AssetInternalLoader::Update  m_AssetBundleName IsNullOrEmpty Nobody");
    // Done from the start, without a single frame.
    EXPECT_TRUE(New<AssetInternalLoader>(AssetInternalLoader::NonExist)->IsDone());

    const auto manifest = AssetManager::Options().As<GameLoaderOptions>()->xAssetManifest();
    // Points the manifest at an existing bundle that lacks the asset, so the load gets as far as
    // looking inside it.
    manifest->assetsOrmBundles()->Set("Lost.txt", manifest->GetAssetBundleIdxAlName("texts.asset"));
    EXPECT_EQ(Load("Lost.txt")->Error(), "XAssetBundle Contains false name=Lost.txt");
    // A bundle name that climbs out of the folder is refused by the downloader, and the refusal
    // reaches the asset's error text.
    manifest->assetsOrmBundles()->Set("Spy.txt", manifest->AddBundle("../A_AssetBundles/texts.asset", {}));
    EXPECT_THAT(Load("Spy.txt")->Error(), HasSubstr("refused"));

    // Two faults cover the attempt and its retry, so none is left for the second round. That round
    // fails with the same text all the same: a failed bundle is remembered until
    // UnloadAllAssetBundle drops it.
    assets().server().Inject("/sword.asset", Fault::Status(404), 2);
    for (int round = 0; round < 2; ++round)
        EXPECT_THAT(Load("Guard.prefab")->Error(),
                    StartsWith("dependence load error: sword.asset  des=AssetBundleDownloader error XWebFileClient"));
    AssetBundleManager::Instance()->UnloadAllAssetBundle();
    EXPECT_EQ(Load("Guard.prefab")->Error(), "");

    // Neither opened in its place nor taken for a success without an asset.
    manifest->assetsOrmBundles()->Set("Plan.txt", manifest->GetAssetBundleIdxAlName("town.asset"));
    // Both ways of asking are tried, because each must report the error when an ordinary asset is
    // mapped to a scene's bundle.
    for (const bool preload : {true, false}) {
        const auto plan =
            preload ? AssetUtility::PreLoadAsset("Plan.txt") : AssetUtility::LoadAsset<Object>("Plan.txt");
        EXPECT_EQ(assets().Finish(plan)->Error(),
                  "XAssetBundle town.asset opens only its scene town.scene, not name=Plan.txt");
        EXPECT_TRUE(TakeError("not name=Plan.txt"));
    }
    EXPECT_FALSE(Scenes::Find("Town"));
}

TEST_F(LoadingTest, UnreadableCopiesFallBackToADownloadOnce) {
    auto game = kGame;
    game["builtin2/Tips.txt"] = "tips";
    Serve(game);
    const std::string builtIn = AssetDefine::BuildinAssetPath();
    Files::Move(builtIn + "builtin.asset", builtIn + "renamed");
    // Each line holds a bundle name, the file to read instead, and a hash, separated by "|". The
    // first line is too short and must be skipped, the second ends in "\r\n", and the third names
    // a file that does not exist.
    Files::WriteText(builtIn + "convert.txt", "short|line\nbuiltin.asset|renamed|md5\r\nbuiltin2.asset|gone|md5\n");
    AssetManager::Instance()->Initialize(AssetManager::Options());
    EXPECT_EQ(Load("Help.txt")->GetRawObject<TextAsset>()->text(), "help");
    // The renamed copy was found through the table, so nothing was downloaded.
    EXPECT_THAT(assets().server().Requests(), IsEmpty());

    EXPECT_EQ(Load("Tips.txt")->Error(), "");
    EXPECT_TRUE(TakeError("Convert转换路径加载失败builtin2.asset to gone"));

    // The damaged stored copy fails to open; the error is logged, the bundle is downloaded, and
    // the load succeeds.
    Files::WriteText(Saved("texts.asset"), "damaged");
    EXPECT_EQ(Load("Motto.txt")->Error(), "");
    EXPECT_TRUE(TakeError("本地文件异常修复 m_LoaderType=LocalSave  assetBundleName=texts.asset"));
    EXPECT_TRUE(Logged("m_LoaderType=Download  assetBundleName=texts.asset"));

    (*XAssetsFiles::s_CurrentAssets->allFilesMap())["hat.asset"]->md5 = "";
    assets().server().Serve("/hat.asset", "no archive");
    EXPECT_EQ(Load("Hat.prefab")->Error(), AssetBundleLoader::NullError);
    // The answer is no archive, so opening it fails. One request shows that a bundle fresh from a
    // download is not fetched a second time.
    EXPECT_EQ(assets().server().RequestCount("/hat.asset"), 1);
    TakeErrors();
}

TEST_F(LoadingTest, ASceneBundleStaysUntilItsSceneIsUnloaded) {
    UseAssets(kGame);
    assets().Finish(AssetUtility::PreLoadAsset("Town.scene"));
    // Preloading brings in the scene's bundle without opening the scene.
    EXPECT_FALSE(Scenes::Find("Town"));
    const auto sword = Load("Sword.prefab")->GetRawObject<SceneObject>();
    const Ref<SceneObject> old = SceneObject::Create("Old");
    assets().Finish(AssetUtility::LoadScene("Town.scene", 0));
    EXPECT_TRUE(SceneObject::Find("Well"));
    // Loading with mode 0 replaces what was there, including objects made by hand.
    EXPECT_FALSE(old);

    Load("Guard.prefab");
    StepSeconds(40);
    // After 40 s town, guard and sword are all still loaded, though nobody holds a reference to
    // Guard: the open scene keeps its dependencies.
    EXPECT_EQ(Loaded().size(), 3u);
    AssetManager::Instance()->StartRoutine(AssetManager::Instance()->UnloadScene("Town.scene"));
    // Checked without a step in between, so unloading a scene does not wait for the delay. Sword
    // survives through the reference taken above, and goes six seconds after losing it.
    EXPECT_THAT(Loaded(), ElementsAre("sword.asset"));
    AssetUtility::DestroyAsset(sword);
    StepSeconds(6);
    EXPECT_THAT(Loaded(), IsEmpty());
}

TEST_F(LoadingTest, UnloadingAFailedSceneGivesBackItsDependenciesAndLetsItBeAskedForAgain) {
    Serve(kGame);
    const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
    // Runs twice, so that a count left over from the first failure would show up in the second.
    for (int failure = 0; failure < 2; ++failure) {
        assets().server().Inject("/town.asset", Fault::Status(404), 2);
        EXPECT_THAT(assets().Finish(AssetUtility::LoadScene("Town.scene", 0))->Error(),
                    HasSubstr("AssetBundleDownloader error"));
        // The scene fails before its dependencies need be finished; they have to arrive first, so
        // that unloading has something to give back.
        FinishLoads();
        EXPECT_FALSE(Loaded().empty());
        TakeErrors();
        AssetManager::Instance()->StartRoutine(AssetManager::Instance()->UnloadScene("Town.scene"));
        EXPECT_THAT(Loaded(), IsEmpty());
        EXPECT_EQ(bundles->GetReferenceCount("town.asset"), 0);
    }
    const int requests = assets().server().RequestCount("/town.asset");
    EXPECT_EQ(assets().Finish(AssetUtility::LoadScene("Town.scene", 0))->Error(), "");
    // A further request must reach the server, which proves that the failure was forgotten.
    EXPECT_GT(assets().server().RequestCount("/town.asset"), requests);
    // The count of its own, and not any failure before, keeps the bundle under its scene.
    EXPECT_EQ(bundles->GetReferenceCount("town.asset"), 1);
}

TEST_F(LoadingTest, TheTestDelayAndTheLoadCapSlowBundlesDownAndInterfaceBundlesGoFirst) {
    UseAssets({{"texts/A.txt", "a"}, {"01/B.txt", "b"}});
    GameLoaderOptions::MAX_ABLOADER_NUM = 1;
    AssetBundleLoader::delayTest = 5;
    AssetUtility::PreLoadAssetGroup("A.txt,B.txt");
    const double start = Time::preciseRealtime();
    FinishLoads();
    // With one loader at a time the two delays of 5 s add up to 10; side by side they would take
    // about 5.
    EXPECT_GE(Time::preciseRealtime() - start, 10);
    // B was named last, yet its bundle 01 comes first.
    EXPECT_THAT(Loaded(), ElementsAre("01.asset", "texts.asset"));
}

TEST_F(LoadingTest, ScriptsSearchReportAndDownloadAhead) {
    // Set before the content is served, so that the requests in the script are recorded.
    RunModes::assetRecordMode = true;
    Serve(kGame);
    // "^H.*prefab" matches Hero and Hat. No match and a malformed pattern both give nil, but only
    // the latter logs the error taken below. DownloadAssetByAssetName returns the number of
    // bundles to fetch. The report has four rows of 225 characters, one more than Hero's three
    // bundles. Hat is asked for twice but recorded once, after Help.
    PlayLua(R"(
        local Utility = Host.AssetManagement.AssetUtility
        assert(Utility.Contains("Hat.prefab") and not Utility.Contains("Cap.prefab") and not Utility.Contains(""))
        assert(Utility.FindAssets("^H.*prefab").Count == 2 and not Utility.FindAssets("^z") and not Utility.FindAssets("["))
        assert(Utility.DownloadAssetByAssetName("Help.txt", 1) == 0)
        assert(Utility.DownloadAssetByAssetName("Hero.prefab", 1) == 3)
        repeat coroutine.yield() until Utility.GetNeedDownloadBundleCount("Hero.prefab") == 0

        local report, md5 = Utility.GetAssetConcernInfo("Hero.prefab"), Utility.GetAssetMD5("Hero.prefab")
        assert(#md5 == 32 and #report == 4 * 225 and Utility.GetAssetConcernInfo("Cap.prefab") == "")
        assert(report:find("\nhero.asset +,%d+ +,0+ +," .. md5 .. " +," .. md5))

        Utility.PreLoadAssetGroup("Hat.prefab,Help.txt,Hat.prefab")
        assert(table.concat(Host.AssetsRecord.s_CurrentRecord.p_Assets:ToArray(), " ") == "Help.txt Hat.prefab")
        Utility.ResetUnloadTime(4)
        assert(Utility.CheckUnloadTime(3) and not Utility.CheckUnloadTime(5))
    )");
    EXPECT_TRUE(TakeError("AssetUtility.FindAssets"));
}

TEST_F(LoadingTest, TheOptionsTakeTheConfiguredAddressesAndSurviveAMissingManifest) {
    // One "/" between address and path, whether or not the address ends in one.
    Files::WriteText(XConfig::c_Path(), R"({"m_TestDownloadUrls": ["A/", "B", "C/"]})");
    XConfig::ReadConfigAtFile();
    const auto release = New<GameLoaderOptions>();
    // Without a debug build the first address is the main one, and the others are the spares 0 and
    // 1.
    EXPECT_EQ(release->GetAssetDownloadUrl("x/y", AssetLoaderOptions::kMainAddress), "A/x/y");
    EXPECT_EQ(release->GetAssetDownloadUrl("x/y", 0), "B/x/y");
    EXPECT_EQ(release->GetAssetDownloadUrl("x/y", 1), "C/x/y");
    Application::SetDebugBuild(true);
    const auto options = New<GameLoaderOptions>();
    // In a debug build spare 1 is "A/" instead of "C/". There are still two spares, so index 2
    // gives an empty address and an error.
    EXPECT_EQ(options->GetAssetDownloadUrl("x/y", 1), "A/x/y");
    EXPECT_EQ(options->GetAssetDownloadUrl("x/y", 2), "");
    EXPECT_TRUE(TakeError("RemoteSpareUrls.Count:2 index:2"));

    const auto list = [](const char* md5) {
        return XAssetsFiles::FromJson(
            fmt::format(R"({{"p_AllFiles": [{{"path": "a", "md5": "{}", "options": 1}}]}})", md5));
    };
    // A file counts as built in only while its hash in the current list equals that in the
    // built-in list: "old" against "old" does, "new" against "old" does not.
    XAssetsFiles::s_CurrentAssets = XAssetsFiles::s_BuildingtAssets = list("old");
    EXPECT_TRUE(options->GetAssetBundleIsBuildin("a"));
    XAssetsFiles::s_CurrentAssets = list("new");
    EXPECT_FALSE(options->GetAssetBundleIsBuildin("a"));

    AssetManager::Instance()->Initialize(options);
    AssetManager::Instance()->StartRoutine(options->InitLoaderOptions());
    // Progress must reach 1 even without a manifest, or whoever waits for it would hang. Later
    // requests then get null and an error.
    EXPECT_TRUE(StepUntil([&] { return options->initProgress == 1; }));
    EXPECT_TRUE(Logged("manifestBundle is null"));
    EXPECT_EQ(AssetUtility::LoadAsset<Object>("Hero.prefab"), nullptr);
    EXPECT_TRUE(TakeError("资源不存在 assetName=Hero.prefab"));
    TakeError("xassetmanifest");
}

} // namespace
