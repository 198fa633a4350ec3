/*
 * Plays the start-up update in the test's process through UpdateFixture and checks which requests
 * it makes, which alerts it shows and which files it leaves. A test usually publishes a release,
 * changes the server or the device, and starts the client again on the same storage. The later
 * tests add the code patch, whose archives need a signature before they are opened and end in a
 * restart. A few call the comparison, the downloader or the patch code directly, where a whole
 * start would hide the detail.
 */
#include "assets/BackgroundDownloadQueue.h"
#include "assets/KeptCopies.h"
#include "core/AssetDefine.h"
#include "core/UpdateConst.h"
#include "core/XConfig.h"
#include "engine/base/Digest.h"
#include "engine/base/Pattern.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/host/Application.h"
#include "engine/host/Preferences.h"
#include "engine/ui/text/Text.h"
#include "launcher/Launcher.h"
#include "launcher/screens/DefaultAlertGUI.h"
#include "launcher/screens/DefaultLoaderGUI.h"
#include "launcher/update/Bootstrap.h"
#include "launcher/update/CodePatch.h"
#include "launcher/update/FileComparison.h"
#include "script/LuaEnvironment.h"
#include "script/SignedCode.h"
#include "tests/launcher/update/PublishedGame.h"
#include "tests/launcher/update/UpdateFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LuaFixture.h"
#include "tools/pack/Keys.h"
#include "ui/controls/XButton.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Testing;
using AssetManagement::AssetDefine;
using AssetManagement::BackgroundDownloadQueue;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;
using Fault = HttpTestServer::Fault;
using Texts = std::vector<std::string>;
using namespace std::string_literals;

// A std::string rather than the plain characters of PublishedGame, so that ".sig" and other
// endings can be added with +.
const std::string kScripts = PublishedGame::kScripts;
const auto kConfirmation = HasSubstr("游戏发现新内容");

using Update = UpdateFixture;

TEST_F(Update, FetchesWhatIsMissingThenNothingThenOnlyWhatChanged) {
    Publish();
    EXPECT_THAT(Start(), ElementsAre(kConfirmation));
    // On a first start the built-in list is still the server's, so neither the list nor the
    // manifest is requested. "base.asset" and the scripts are built in.
    EXPECT_THAT(game->TakeRequests(), ElementsAre("version.txt", "now.asset", "later.asset"));
    ExpectRelease("first");

    EXPECT_THAT(Start(), IsEmpty());
    EXPECT_THAT(game->TakeRequests(), ElementsAre("version.txt"));

    // Only "now.asset" gets other content. The changed version record leads to the list and the
    // manifest, and the comparison leaves "later.asset" alone.
    game->content.Repack({{"now/a.txt", "changed"}});
    EXPECT_THAT(Start(), ElementsAre(kConfirmation));
    EXPECT_THAT(game->TakeRequests(), ElementsAre("version.txt", "files", "xassetmanifest", "now.asset"));
    EXPECT_TRUE(IsCurrent("now.asset") && IsCurrent("files") && IsCurrent("version.txt"));

    EXPECT_THAT(Start(), IsEmpty());
    EXPECT_THAT(game->TakeRequests(), ElementsAre("version.txt"));
}

TEST_F(Update, OneAddressWithoutItsSlashHasEveryPathAskedWithOneAndNoSpareMissed) {
    // The server looks each path up as it is asked, so a doubled slash would miss.
    Publish();
    // Replaces the settings of the data folder, which name the address twice and with a slash.
    // Here there is one address, and no second to turn to.
    const Json settings =
        Json::Object{{"m_TestDownloadUrls", Json::Array{game->server.Url()}}, {"m_BackgroundDownload", true}};
    Files::WriteText(XConfig::c_Path(), settings.Dump());
    // A single failure, so the second try succeeds and the player sees no alert for it.
    game->server.Inject("/now.asset", Fault::Status(500));
    EXPECT_THAT(Start(), ElementsAre(kConfirmation));
    EXPECT_THAT(game->TakeRequests(), ElementsAre("version.txt", "now.asset", "now.asset", "later.asset"));
    const auto requests = game->server.Requests();
    // `target` includes the query, which the paths of TakeRequests leave out. The stamp has 14
    // digits and may have a number after a dash.
    EXPECT_THAT(requests.front().target, testing::MatchesRegex("/version\\.txt\\?v=[0-9]{14}(-[0-9]+)?"));
    // Without a spare address the retry asks the main one again, with a stamp of its own.
    EXPECT_THAT(requests[2].target, testing::MatchesRegex("/now\\.asset\\?v=[0-9]{14}(-[0-9]+)?"));
    ExpectRelease("first");
}

TEST_F(Update, DamagedRecordsOnTheDeviceAreFetchedAgain) {
    Publish();
    game->PublishRelease("second");
    Start();
    // Only one record is damaged at a time, in a download that is otherwise complete. The second
    // release matters here, as the built-in records cannot stand in for its own.
    for (const char* name : {"version.txt", "files", "xassetmanifest"}) {
        Files::WriteText(External(name), "damaged");
        Start();
        EXPECT_TRUE(IsCurrent(name)) << name;
        ExpectRelease("second");
    }
    TakeError("files");
}

TEST_F(Update, CompletesAtTheRetryWhicheverRequestFails) {
    Publish();
    game->PublishRelease("second");
    // `code` is the part of the alert that names the failed step. The rows follow the order of the
    // requests: version, list, manifest, then the files.
    const struct {
        std::string path;
        Fault fault;
        std::string code;
    } cases[] = {
        {"version.txt", Fault::Status(404), "RemoteVerDownloaderError"},
        {"version.txt", Fault::WrongBytes(), "RemoteVerDecodeError"},
        {"files", Fault::WrongBytes(), "RemoteFileListDownloaderError"},
        {"xassetmanifest", Fault::WrongBytes(), "ManifestMD5Error"},
        {"xassetmanifest", Fault::Status(404), "ManifestDownloaderError"},
        {kScripts, Fault::Cut(10), "DownloaderHotUpdateError"},
        {kScripts + ".sig", Fault::Status(500), "DownloaderHotUpdateError"},
        {"base.asset", Fault::WrongBytes(), "DownloaderHotUpdateError"},
        {"now.asset", Fault::Cut(0), "DownloaderHotUpdateError"},
    };
    for (const auto& [path, fault, code] : cases) {
        SCOPED_TRACE(path + " " + code);
        Files::DeleteFolder(External());
        // A download gets a second try before it counts as failed.
        game->server.Inject("/" + path, fault, 2);
        // Both tries have used the fault up, so the press on the alert retries against a server
        // that answers well. The confirmation of the size is among the alerts too, hence Contains.
        EXPECT_THAT(Start(), Contains(HasSubstr(code)));
        ExpectRelease("second");
        for (const char* name : {"files", "xassetmanifest", "base.asset", "now.asset", "later.asset"})
            EXPECT_TRUE(IsCurrent(name)) << name;
        TakeError("LaunchUpdate::");
    }
}

TEST_F(Update, ABackgroundFileThatFailsArrivesAtTheNextStart) {
    Publish();
    // Two failures use up both tries of the first start. The file is not needed to run, so that
    // start ends without it and the second one must notice that it is missing.
    game->server.Inject("/later.asset", Fault::Status(500), 2);
    Start();
    EXPECT_FALSE(IsCurrent("later.asset"));
    Start();
    EXPECT_TRUE(IsCurrent("later.asset"));
}

TEST_F(Update, AScriptLeftToTheBackgroundIsFetchedAtEachStartUntilItHasArrived) {
    const Texts scripts{kScripts, kScripts + ".sig"};
    Publish();
    game->PublishRelease("second");
    Start();
    game->PublishBackgroundScripts("third");
    // Held back until the client has gone.
    for (const std::string& path : scripts) game->server.Inject("/" + path, Fault::Silence());
    Launch();
    EXPECT_THAT(PlayThrough(), ElementsAre(kConfirmation));
    // Either request will do, as it shows that the background download has reached the scripts.
    EXPECT_TRUE(StepUntil(
        [&] { return game->server.RequestCount("/" + scripts[0]) + game->server.RequestCount("/" + scripts[1]) > 0; }));
    ExpectRelease("second");
    // Ends the client while its requests are still held, and only then lets the server answer, so
    // nothing of the third release's scripts can arrive in this start.
    Restart();
    game->server.Release();
    game->server.ClearFaults();
    // Drops the requests made so far, so that the next check sees those of the next start alone.
    game->TakeRequests();

    Start();
    // The version record is requested as well, so this asks only that both script files are among
    // the requests.
    EXPECT_THAT(game->TakeRequests(), IsSupersetOf(scripts));
    EXPECT_TRUE(IsCurrent(kScripts) && IsCurrent(kScripts + ".sig"));
    // The record of kept copies is there only while older scripts run in place of listed ones.
    // Once the new ones have arrived nothing is kept, and the next start requests no more than the
    // version.
    EXPECT_FALSE(Files::Exists(External(AssetManagement::KeptCopies::kFileName)));
    EXPECT_THAT(Start(), IsEmpty());
    EXPECT_THAT(game->TakeRequests(), ElementsAre("version.txt"));
    ExpectRelease("third");
}

// The archive comes first, and waits for its signature, so that the scripts never meet a signature of another copy.
TEST_F(Update, ABackgroundScriptAndItsSignatureTakeTheirPlacesTogether) {
    const std::string signature = kScripts + ".sig", heldCopy = External(kScripts + ".held");
    Publish();
    game->PublishRelease("second");
    Start();
    // The scripts as the client would run them, taken while the archive and signature of the
    // second release match. The test later compares with these bytes.
    const std::optional<Bytes> second = SignedCode::ReadDownloaded(kScripts);
    ASSERT_TRUE(second);
    game->PublishBackgroundScripts("third");
    // Only the signature is held back, so the new archive arrives alone and has to wait for it.
    game->server.Inject("/" + signature, Fault::Silence());
    Launch();
    PlayThrough();
    ExpectRelease("second");
    EXPECT_TRUE(StepUntil([&] { return Files::Exists(heldCopy) && game->server.RequestCount("/" + signature) > 0; }));
    // The new archive waits under its ".held" name while the old pair is still in place, so the
    // scripts can be read in the middle of the download too.
    EXPECT_EQ(SignedCode::ReadDownloaded(kScripts), second);

    game->server.Release();
    game->server.ClearFaults();
    EXPECT_TRUE(StepUntil([] { return !BackgroundDownloadQueue::Instance()->isRuning(); }));
    EXPECT_TRUE(IsCurrent(kScripts) && IsCurrent(signature));
    // ReadDownloaded now accepts the new archive, which it could not do if the signature were
    // still that of the second release.
    EXPECT_EQ(SignedCode::ReadDownloaded(kScripts), Files::ReadBytes(External(kScripts)));
    EXPECT_FALSE(Files::Exists(heldCopy));
    EXPECT_FALSE(Files::Exists(External(AssetManagement::KeptCopies::kFileName)));
}

TEST_F(Update, ADamagedRecordOfKeptScriptsHasEveryScriptFetchedOnce) {
    Publish();
    game->PublishRelease("second");
    Start();
    // An opening brace alone does not parse. The client can't tell which scripts were kept, so it
    // fetches them again although they are current.
    Files::WriteText(External(AssetManagement::KeptCopies::kFileName), "{");
    game->TakeRequests();
    Start();
    EXPECT_THAT(game->TakeRequests(), IsSupersetOf({kScripts, kScripts + ".sig"}));
    EXPECT_TRUE(TakeError(AssetManagement::KeptCopies::kFileName));
    // The second start shows that the damage does not last: the scripts are not fetched again.
    Start();
    EXPECT_THAT(game->TakeRequests(), ElementsAre("version.txt"));
    ExpectRelease("second");
}

// The names of drafts end in ".draft".
Texts StepsOnTheDisk(const std::function<void()>& start) {
    // Files are also written by download threads, so the watcher can be called from several at
    // once and takes this lock before it adds a step.
    std::mutex lock;
    Texts steps;
    Files::Watch([&](Files::Step step, const std::string& path) {
        static const Pattern kDraft(R"(\.[0-9]+-[0-9]+\.partial$)");
        const std::string folder = AssetDefine::ExternalSDCardsPath();
        // The added slash lets the download folder itself pass: "/d/x" becomes "/d/x/", which
        // starts with the folder "/d/x/".
        if (!(path + "/").starts_with(folder)) return;
        // Indexed by the value of Files::Step, so the order must stay that of the enumeration.
        const char* kinds[] = {"sync ", "sync folder ", "move "};
        // A path of the folder itself is one character shorter than `folder`, and substr would
        // throw beyond its end. Both minimums turn this case into an empty name, so its step reads
        // "sync folder " with nothing after it.
        std::string name = path.substr(std::min(path.size(), folder.size()));
        // The numbers in a draft's name differ from run to run: "version.txt.12-3.partial" becomes
        // "version.txt.draft".
        name = kDraft.Replace(name.substr(std::min(name.find_first_not_of('/'), name.size())), ".draft");
        const std::scoped_lock locked(lock);
        if (!name.starts_with("logs/")) steps.push_back(kinds[int(step)] + name);
    });
    start();
    // The watcher refers to locals of this function, so it is removed before they go.
    Files::Watch(nullptr);
    return steps;
}

/// Where each step stands in `steps`; past the end when it is not there.
auto PlaceIn(const Texts& steps) {
    // Keeps a reference, so `steps` must outlive the result. A missing step gets the place
    // steps.size(), which is later than that of any step that is there.
    return [&steps](const std::string& step) { return std::ranges::find(steps, step) - steps.begin(); };
}

// A file that a list on the device already names by its digest (the built-in list on a first start, the saved one for
// a lost file) is synced before it takes its name; one that only the new list will name, before that list.
TEST_F(Update, SyncsWhatItPlacesBeforeTheListTheListBeforeTheVersionAndLaterFilesEachBeforeItsName) {
    Publish();
    const std::string scripts = "00/00000000000000000000000000000000.asset";
    // The rounds share one storage folder. The first installs what the built-in release lacks, and
    // the second brings a release with a new list.
    for (const bool isNewRelease : {false, true}) {
        if (isNewRelease) game->PublishRelease("second");
        const Texts steps = StepsOnTheDisk([&] { Start(); });
        const auto at = PlaceIn(steps);
        // The exact end of a start with a new list: the list is moved into place, its folder is
        // synced, then the same for the version, and only then comes the background file.
        Texts saved = {"sync files.draft", "move files",   "sync folder ",          "sync version.txt.draft",
                       "move version.txt", "sync folder ", "sync later.asset.temp", "move later.asset"};
        // On the first start no list or version is saved, so only the last two of the eight steps
        // remain, those of "later.asset".
        if (!isNewRelease) saved.erase(saved.begin(), saved.end() - 2);
        // Where the expected end begins. If its first step is missing, this is the size of
        // `steps`, and the comparison fails on an empty rest.
        const auto end = std::min(at(saved.front()), std::ssize(steps));
        EXPECT_THAT(Texts(steps.begin() + end, steps.end()), testing::ElementsAreArray(saved));

        // The two orders differ by round: a vouched file is synced as ".temp" and then moved, an
        // unvouched one is moved and then synced under its own name. Both must be done before
        // `end`.
        const Texts vouched = isNewRelease ? Texts{} : Texts{"now.asset"};
        const Texts unvouched =
            isNewRelease ? Texts{"xassetmanifest", scripts, scripts + ".sig", "base.asset", "now.asset"} : Texts{};
        for (const std::string& name : vouched) {
            EXPECT_LT(at("sync " + name + ".temp"), at("move " + name)) << name;
            EXPECT_LT(at("move " + name), end) << name;
        }
        for (const std::string& name : unvouched) {
            EXPECT_LT(at("move " + name), at("sync " + name)) << name;
            EXPECT_LT(at("sync " + name), end) << name;
        }
        EXPECT_LT(at("sync folder "), end);
        if (isNewRelease) {
            // The scripts lie in a folder of their own, whose entries need a sync besides that of
            // the download folder.
            EXPECT_LT(at("sync folder 00"), end);
        }
    }
    ExpectRelease("second");

    // The saved list still names this file, so its replacement must be synced before it takes the
    // name.
    Files::Delete(External("base.asset"));
    const Texts steps = StepsOnTheDisk([&] { Start(); });
    const auto at = PlaceIn(steps);
    EXPECT_LT(at("sync base.asset.temp"), at("move base.asset"));
    // The check above would also pass if the move were missing, because a missing step counts as
    // the last. This one makes sure that it is there.
    EXPECT_LT(at("move base.asset"), std::ssize(steps));
    EXPECT_TRUE(IsCurrent("base.asset"));
}

TEST_F(Update, WaitsForTheNetworkBeforeItBeginsAndWhileItDownloads) {
    Publish({{"m_DownloadSizeFactor", 2}});
    Launch();
    // Set after Launch and before the first alert is awaited, so the client finds no network when
    // it begins.
    Device::set_reachability(NetworkReachability::NotReachable);
    EXPECT_EQ(NextAlert(), UpdateConst::GetLanguage(11302));
    EXPECT_THAT(game->TakeRequests(), IsEmpty());
    Device::set_reachability(NetworkReachability::CarrierData);
    // Gives the client a frame to act on the new reachability before the next alert is read.
    Step();
    // The factor of 2 from the settings applies to the size shown. Only "now.asset" counts, as
    // "later.asset" is left to the background.
    const int64_t shownSize = 2 * Files::Size(game->ServerFile("now.asset"));
    EXPECT_THAT(PressAlert(), AllOf(HasSubstr("WIFI"), HasSubstr(std::to_string(shownSize))));

    // Both tries fail while the network is away. The client must then wait for the network instead
    // of showing the retry alert.
    game->server.Inject("/now.asset", Fault::Cut(0), 2);
    Device::set_reachability(NetworkReachability::NotReachable);
    EXPECT_EQ(NextAlert(), UpdateConst::GetLanguage(11302));
    Device::set_reachability(NetworkReachability::LocalNetwork);
    Step();
    // No alert is left to press: the return of the network is enough to continue the download.
    EXPECT_THAT(PlayThrough(), IsEmpty());
    EXPECT_TRUE(IsCurrent("now.asset"));
}

TEST_F(Update, AFolderThatCannotBeWrittenLeadsToTheRetryAlert) {
    Publish();
    game->PublishRelease("second");
    // Makes "files" a folder with something in it, so the list cannot be moved to that name. This
    // fails for any user, unlike a folder without write permission, which root can still write to.
    Files::WriteText(External("files/in the way"), "");
    Launch();
    EXPECT_THAT(PressAlert(), kConfirmation);
    EXPECT_THAT(NextAlert(), HasSubstr("DownloaderHotUpdateError"));
    EXPECT_TRUE(TakeError("cannot move"));
    EXPECT_FALSE(Files::Exists(External("version.txt"))) << "it would declare the built-in list current";
    // With the folder gone, the press that PlayThrough gives the waiting alert repeats the update,
    // which now completes.
    Files::DeleteFolder(External("files"));
    PlayThrough();
    ExpectRelease("second");
}

TEST_F(Update, WithTheCheckOffNothingIsFetchedAndAFullLogIsBegunAnew) {
    Publish();
    game->PublishRelease("second");
    // Exactly 5 MiB, or 5242880 characters. The log must begin with the new start's lines
    // afterwards and not with an "x".
    Files::WriteText(External("launch.log"), std::string(5 * 1024 * 1024, 'x'));
    Launch(false);
    EXPECT_THAT(PlayThrough(), IsEmpty());
    // Gives a request that should not be made the time to show up on the server.
    StepSeconds(1);
    ExpectRelease("first");
    EXPECT_THAT(game->TakeRequests(), IsEmpty());
    EXPECT_THAT(Files::ReadText(External("launch.log")), AllOf(testing::StartsWith("\n\n"), HasSubstr("Start ..")));
}

TEST_F(Update, AnUpdateLogThatCannotBeWrittenIsNoReasonToStop) {
    Publish();
    // A folder in the log's place cannot be opened as a file. The start goes on and leaves a
    // warning that names the log.
    Files::WriteText(External("launch.log/in the way"), "");
    EXPECT_THAT(Start(), ElementsAre(kConfirmation));
    ExpectRelease("first");
    EXPECT_TRUE(std::ranges::any_of(log(), [](const LogLine& line) {
        return line.level == LogLevel::Warning && line.text.find("launch.log") != std::string::npos;
    }));
}

TEST_F(Update, AListThatNamesAPathOutsideIsRefusedWhole) {
    Publish();
    const std::string victim = AssetDefine::persistentDataPath() + "/victim";
    Files::WriteText(victim, "mine");
    // Four ways to name no file of the download folder: up and out, an absolute path, out by way
    // of a folder inside, and an empty path.
    for (const std::string& path : {std::string("../victim"), victim, std::string("a/../../victim"), std::string()}) {
        const Json entry = Json::Object{{"path", path}, {"md5", "0"}, {"options", 16}};
        // The list has this single entry and a matching version record, so the path alone is the
        // reason for the refusal.
        ServeList(Json(Json::Object{{"p_AllFiles", Json::Array{entry}}}).Dump());
        Launch();
        EXPECT_THAT(NextAlert(), HasSubstr("RemoteFileListDecodeError")) << path;
        EXPECT_TRUE(TakeError("names no file"));
    }
    EXPECT_EQ(Files::ReadText(victim), "mine");
}

TEST_F(Update, AnUpgradedApplicationRunsItsOwnScriptsInsteadOfOlderDownloads) {
    Publish();
    game->PublishRelease("second");
    Start();
    // The third release is packed and then installed as the application's own, while the storage
    // folder still has the scripts of the second. The built-in ones are the server's current ones,
    // so there is nothing to confirm.
    game->content.Repack({PublishedGame::MainScript("third")});
    game->Install(dataFolder());
    EXPECT_THAT(Start(), IsEmpty());
    ExpectRelease("third");
}

TEST_F(Update, AComparisonThatFailsEndsOnTheRetryAlertAndCompletesAtTheRetry) {
    Publish();
    game->PublishRelease("second");
    Start();
    game->content.Repack({PublishedGame::MainScript("third")});
    game->Install(dataFolder());
    // After the upgrade the comparison reads the older external scripts to see whether they differ. Read from its
    // start, "/proc/self/mem" is a regular file that fails with an I/O error, as a failing disk would, even for root.
    Files::Delete(External(kScripts));
    std::filesystem::create_symlink("/proc/self/mem", External(kScripts));
    Launch();
    EXPECT_THAT(NextAlert(),
                AllOf(HasSubstr("DownloaderHotUpdateError"), HasSubstr("cannot read"), HasSubstr(kScripts)));
    EXPECT_TRUE(TakeError("cannot read"));

    // Removes the link and not what it points to. The retry then finds no external scripts to read
    // and goes on with the built-in ones.
    Files::Delete(External(kScripts));
    PressAlert();
    EXPECT_THAT(PlayThrough(), IsEmpty());
    ExpectRelease("third");
}

TEST_F(Update, ComparisonSortsEntriesAndDeletesOnlyStaleCopies) {
    using enum XAssetsFiles::FileOptions;
    const std::string patch = "00/00000000000000000000000000000002_";
    FileComparison comparison;
    comparison.folder = External();
    comparison.abi = "arm";
    comparison.downloadTag = 3;
    comparison.isDebugBuild = true;
    // Pairs of a path and a digest. An entry of the new list has the digest "1", so "0" stands for
    // an older copy: "stale" and "script" are old downloads, "rebuilt" is an old built-in file,
    // and "kept" and "gone" are recorded as older scripts still in use.
    comparison.local = {{"same", "1"}, {"stale", "0"}, {"script", "0"}, {"lost", "1"}, {"kept", "1"}, {"gone", "1"}};
    comparison.kept = {{"kept", "0"}, {"gone", "0"}};
    comparison.builtIn = {{"built", "1"}, {"rebuilt", "0"}};
    // The same entries go to the comparison and to `entries`, because the result gives indices
    // into the list and not paths.
    const auto entries = comparison.current = {
        {"same", "1", 0, 3},
        {"stale", "1", 0, 3},
        {"script", "1", 0, -1, LUA | LAUNCHDOWNLOAD},
        {"lost", "1", 0, 4},
        {"built", "1", 0, 3, BUILDING},
        {"rebuilt", "1", 0, -1, BUILDING},
        {patch + "arm.asset", "1", 0, 3, DLL},
        {patch + "arm_debug.asset", "1", 0, 3, DLL},
        {patch + "x86.asset", "1", 0, 3, DLL},
        {patch + "mips.asset", "1", 0, -1, DLL},
        {"./x.lua", "1", 0, 3},
        {"DevScript.lua", "1"},
        {"kept", "1", 0, -1, LUA},
        {"gone", "1", 0, -1, LUA},
    };
    // "lost" and "gone" get no file although the records name them, so the comparison must look at
    // the disk as well.
    for (const char* name : {"same", "stale", "script", "built", "x.lua", "kept"}) Files::WriteText(External(name), "");

    const FileComparison::Result result = comparison.Run();
    const auto pathsOf = [&](const std::vector<int>& indices) {
        Texts paths;
        for (const int index : indices) paths.push_back(entries[index].path);
        return paths;
    };
    // "same" and "built" already have the current digest and appear in neither result. Of the
    // patch archives, the one for "arm" comes first, and those named for "arm_debug" and "x86" are
    // not fetched at all.
    EXPECT_THAT(pathsOf(result.foreground), ElementsAre("stale", "script", patch + "arm.asset"));
    EXPECT_THAT(pathsOf(result.background), ElementsAre("lost", "rebuilt", patch + "mips.asset", "kept", "gone"));
    EXPECT_TRUE(result.bringsCodePatch);
    // "gone" loses its record, since there is no older copy left to run.
    EXPECT_THAT(result.kept, ElementsAre(std::pair("kept", "0")));
    // Only "stale" has been deleted. The older "script" and "kept" stay, so there are scripts to
    // run until the new ones arrive.
    EXPECT_THAT(Files::List(External()),
                UnorderedElementsAre("same", "script", "built", "x.lua", "kept", "launch.log"));
}

TEST_F(Update, DebugBuildsDownloadNothingToTheNamesThatTheyRunUnchecked) {
    Publish();
    // The server does have the file, so its absence below is not that of a failed request.
    game->server.Serve("/x.lua", "error('run')");
    Start();
    Application::SetDebugBuild(true);
    // Asks the downloader directly, with no list or comparison before it, so the refusal has to
    // come from the downloader itself.
    const auto downloader = AssetManagement::AssetFileThreadDownloader::Get("x.lua", "", "", "", 0, 0);
    EXPECT_TRUE(StepUntil([&] { return downloader->IsDone(); }));
    EXPECT_FALSE(Files::Exists(External("x.lua")));
}

TEST_F(Update, TheVersionLabelShowsWhatTheServerHasNewerAndTheBuildsFolder) {
    // Nothing is fetched from this address, as the check is off. Only its last folder, "ver_7", is
    // wanted for the label.
    Publish({{"m_TestDownloadUrls", Json::Array{"http://127.0.0.1:1/ver_7"}}});
    Launch(false);
    Step();
    // The two records differ in the art version, 100 against 101, and agree on 5 for the other. So
    // only the first line of the label gets a green addition.
    RunLua(R"(
        local Utility = Host.UpdateUtility
        local function record(art) return Utility.DeVersion(
            '{"p_ArtVersion": {"svnVer": "' .. art .. '"}, "p_DevVersion": {"svnVer": "5"}}', "test") end
        Utility.SetUIVersionInfo(record(100), record(101)))");
    EXPECT_EQ(
        DefaultLoaderGUI::s_DefaultLoaderGUI()->verText()->text(),
        Format("Art     {0}.100<color=#00ff00> - 101</color>\nDev   {0}.5\nVer    ver_7版本", Application::version()));
}

TEST_F(Update, AVersionArchiveGivesItsRecordOrNoneWithOneError) {
    // Writes an archive with a single asset and gives its path to Lua in a global of the same
    // name.
    const auto save = [&](const std::string& name, const PackedAsset& asset) {
        const std::string path = scratchFolder() / name;
        Files::WriteBytes(path, WriteArchive(name, {&asset, 1}));
        SetGlobal(name, path);
        return path;
    };
    const std::string missing = save("missing", {"other.txt", "text", ToBytes("{}")});
    const std::string empty = save("empty", {"version.txt", "text", {}});
    save("whole", {"version.txt", "text", ToBytes(R"({"p_ArtVersion": {"svnVer": "7"}})")});
    RunLua(R"(
        local Utility, Archive = Host.UpdateUtility, Host.Engine.Archive
        assert(Utility.DeVersion(Archive.OpenFile(missing), missing) == nil)
        assert(Utility.DeVersion(Archive.OpenFile(empty), empty) == nil)
        assert(Utility.DeVersion(Archive.OpenFile(whole), whole).p_ArtVersion.svnVer == "7")
        assert(#Archive.GetOpen() == 0))");
    // One error for each archive without a usable record, in the order of the calls, and none for
    // the whole one. The script has also checked that every archive was closed again.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("版本文件损坏 ! path=" + missing), HasSubstr("版本文件损坏 ! path=" + empty)));
}

class Patch : public Update {
protected:
    Patch() {
        // The data folder is installed here, before the patch is published, so the patch has to
        // come from the server.
        Publish({{"m_IsDllUpdate", true}});
        game->PublishPatch();
    }

    static std::string library() { return AssetDefine::RuntimePatchPath() + "libnatbin.so"; }
    static std::string digestList() { return "00/natbin_md5_" + Bootstrap::get_arch_abi() + ".txt"; }

    // Signs with the key that packed the game. The path is signed along with the bytes, so a
    // signature holds for one name only.
    Bytes Sign(const std::string& path, ByteView bytes) const {
        return Signature::Sign(Pack::Keys::Read(game->content.job.keyFolder).signing.privateKey, path, bytes);
    }
    // Puts an archive and its signature straight into the download folder, as if both had been
    // downloaded. Tests use it for content that is properly signed but cannot be used.
    void PlaceSigned(const std::string& name, const PackedAsset& asset) const {
        const Bytes archive = WriteArchive(name, {&asset, 1});
        Files::WriteBytes(External(name), archive);
        Files::WriteBytes(External(name + ".sig"), Sign(name, archive));
    }
};

TEST_F(Patch, CodeThatThePublisherDidNotSignForThatPathIsNeverOpened) {
    game->PublishRelease("second");
    Start();
    const PackedContent stranger(PackedContent::Sources{{"a/a.txt", ""}});
    // A second, unrelated pack has a key of its own, which gives signatures that are well formed
    // but not this game's.
    const Bytes otherKey = Pack::Keys::Read(stranger.job.keyFolder).signing.privateKey;
    // In turn: a byte added to the signed archive, an empty signature, one made with another key,
    // and one made with the right key for another path. Each breaks a single condition.
    const std::function<void(const std::string&, Bytes)> forgeries[] = {
        [&](auto& name, Bytes bytes) { Files::WriteBytes(External(name), (bytes.push_back(0), bytes)); },
        [&](auto& name, Bytes) { Files::WriteText(External(name + ".sig"), ""); },
        [&](auto& name, Bytes bytes) {
            Files::WriteBytes(External(name + ".sig"), Signature::Sign(otherKey, name, bytes));
        },
        [&](auto& name, Bytes bytes) { Files::WriteBytes(External(name + ".sig"), Sign("00/other.asset", bytes)); },
    };
    // Without the unpacked library, any use of the archive would have to create this folder again,
    // which the last check of the loop would see.
    Files::DeleteFolder(AssetDefine::RuntimePatchPath());
    game->server.Inject("/" + digestList(), Fault::Status(404), HttpTestServer::kAlways);
    for (const auto& forge : forgeries) {
        for (const std::string& name : {kScripts, CodePatch::ArchiveName()}) {
            // Copies the whole pair from the server first, so that each forgery starts from an
            // archive that would be accepted.
            for (const std::string& file : {name, name + ".sig"}) Files::Copy(game->ServerFile(file), External(file));
            forge(name, Files::ReadBytes(External(name)));
        }
        Start();
        // The scripts of the first release are the built-in ones. The client must fall back to
        // them and not run the second release's from the download folder.
        ExpectRelease("first");
        RunLua("assert(Host.UpdateUtility.InitNativeCode() == false)");
        EXPECT_TRUE(TakeError("not authentic"));
        EXPECT_FALSE(Files::FolderExists(AssetDefine::RuntimePatchPath()) || Application::isQuitting());
    }
    TakeError("natbin_md5");
}

TEST_F(Patch, ADamagedInstallationIsRepairedAfterAnAlert) {
    Start();
    // Each row pairs a damage with a part of the alert for it: a library with another digest, no
    // library, no folder, and an installation without its mark of completion. The repair of one
    // row is the starting point of the next.
    const std::pair<std::function<void()>, std::string> damages[] = {
        {[] { Files::AppendText(library(), "x"); }, "md5对不上"},
        {[] { Files::Delete(library()); }, "natbinPath目录为空"},
        {[] { Files::DeleteFolder(AssetDefine::RuntimePatchPath()); }, "RuntimePatchPath目录为空"},
        {[] { Bootstrap::ForgetDataDir(); }, "安装未完成"},
    };
    for (const auto& [damage, message] : damages) {
        damage();
        Launch();
        EXPECT_THAT(PressAlert(), HasSubstr(message));
        // The repair ends in a restart, so the library is compared only once the application is
        // quitting.
        EXPECT_TRUE(StepUntil(Application::isQuitting));
        EXPECT_EQ(Files::ReadBytes(library()), Files::ReadBytes(game->content.job.patchLibrary));
        EXPECT_TRUE(Bootstrap::HasDataDir());
        TakeErrors();
    }
}

TEST_F(Patch, TheDigestListCountsOnlyWhenSignedAndEveryEntryMustHold) {
    Start();
    const std::string good = Files::ReadText(game->ServerFile(digestList()));
    // Only the list's text is replaced, so the signature no longer fits it. "missing=0" would
    // raise an alert if it were believed.
    game->server.Serve("/" + digestList(), "missing=0");
    Start();
    // The list is fetched in the background, so its refusal may come after Start has returned.
    EXPECT_TRUE(StepUntil([&] { return TakeError("not signed"); }));
    EXPECT_FALSE(XAssetsFiles::s_nativeCodeMd5 || IsAlertShown());

    // The published list passes. An added line break makes an empty last entry, and the third list
    // has a name without a digest; both must be reported as entries that do not hold.
    for (const std::string& list : {good, good + "\n", std::string("libnatbin.so")}) {
        XAssetsFiles::s_nativeCodeMd5 = list;
        CodePatch::CheckNativeCode();
        EXPECT_EQ(TakeError("路径不存在:"), list != good) << list;
    }
}

TEST_F(Patch, OneThatCannotBeUnpackedStopsTheStartOnTheRepairAlert) {
    Start();
    Restart();
    // The signature is right, so the archive gets past that check and fails only when it is
    // unpacked.
    PlaceSigned(CodePatch::ArchiveName(), {"patch.bytes", "text", ToBytes("no zip")});
    // True although the unpacking fails: the patch was taken up, and the start must stop at the
    // alert instead of going on.
    EXPECT_TRUE(CodePatch::InitNativeCode());
    EXPECT_THAT(NextAlert(), HasSubstr("natbin解压发生异常"));
    EXPECT_TRUE(TakeError("zip"));
    EXPECT_FALSE(Bootstrap::HasDataDir() || Application::isQuitting());
}

TEST_F(Patch, AModelThatCannotRestartAsksThePlayerTo) {
    Launch();
    // Set before the confirmation is pressed, so the model is known by the time the patch asks for
    // a restart.
    Device::set_model("Xiaomi M2012K11AC");
    PressAlert();
    EXPECT_EQ(NextAlert(), UpdateConst::GetLanguage(13012));
    EXPECT_FALSE(Application::isQuitting());
    PressAlert();
    EXPECT_TRUE(StepUntil(Application::isQuitting));
}

TEST_F(Patch, ThatOfAnEarlierInstallationIsDeleted) {
    Start();
    // Makes the record of the first start name another folder than the application's own, as after
    // a new installation.
    Preferences::SetString("FIRST_PACK", "/elsewhere/");
    Preferences::Save();
    // With the check off nothing is downloaded, so a deleted archive cannot come back before it is
    // looked for.
    Launch(false);
    PlayThrough();
    EXPECT_FALSE(Files::Exists(External(CodePatch::ArchiveName())));
    EXPECT_EQ(Preferences::GetString("FIRST_PACK"), AssetDefine::BuildinAssetPath());
}

TEST_F(Patch, AssembliesAreWrittenOnlyWhenSignedAndOnlyIntoTheirFolder) {
    const std::string name = "00/00000000000000000000000000000001.asset";
    // Properly signed, but its name leads out of the folder for assemblies. A right signature must
    // not be enough.
    PlaceSigned(name, {"../Game.bytes", "text", ToBytes("code")});
    CodePatch::InitDll();
    EXPECT_TRUE(TakeError("InitDll error"));
    PlaceSigned(name, {"Game.bytes", "text", ToBytes("code")});
    Files::Delete(External(name + ".sig"));
    CodePatch::InitDll();
    EXPECT_TRUE(TakeError("not authentic"));
    // Neither refusal has left a file behind. This is checked before the good archive is written.
    EXPECT_THAT(Files::List(storageFolder() + "/data"), IsEmpty());

    PlaceSigned(name, {"Game.bytes", "text", ToBytes("code")});
    CodePatch::InitDll();
    // The asset's ".bytes" ending becomes ".dll" on the disk. The application then quits, to start
    // again with the new assembly.
    EXPECT_EQ(Files::ReadText(AssetDefine::DataDataPath() + "Game.dll"), "code");
    EXPECT_TRUE(Application::isQuitting());
}

} // namespace
