// The update and the code patch in real processes of the client.

#include "tests/support/Process.h"
#include "assets/KeptCopies.h"
#include "engine/base/Strings.h"
#include "launcher/update/PatchRecord.h"
#include "tests/launcher/update/PublishedGame.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <csignal>
#include <numeric>
#include <random>
#include <thread>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;
using testing::Not;

// The tests take this text in a client's output as the sign that the patch was loaded, and its
// absence as the sign that the client fell back.
constexpr const char* kPatchRuns = "the patched library runs";

/// Presses every alert. Only a restart into the patch ends it well.
constexpr const char* kPlayer = R"(
    local deadline = os.time() + 60
    while os.time() < deadline do
        local alert = Host.DefaultAlertGUI.s_DefaultAlertGUI
        if alert.instanceObject then alert.sureBtn.onClick:Invoke() end
        coroutine.yield()
    end
    error("the patch never came to run"))";

/// Presses every alert until the scripts run and the background download is over, then says which release runs. With
/// the argument "hold", it says when the background download has begun and then waits to be stopped.
constexpr const char* kReleasePlayer = R"(
    local holds = ... == "hold"
    local queue = Host.AssetManagement.BackgroundDownloadQueue.Instance
    while release == nil or (queue.isRuning and not holds) do
        local alert = Host.DefaultAlertGUI.s_DefaultAlertGUI
        if alert.instanceObject then alert.sureBtn.onClick:Invoke() end
        coroutine.yield()
    end
    print("release " .. release)
    while holds and not queue.isRuning do coroutine.yield() end
    print("background download begun")
    while holds do coroutine.yield() end)";

/// Real processes of the client against a PublishedGame, each driven by one player script.
class Clients : public EngineFixture {
protected:
    // A client that is killed by a signal gives 128 plus the signal's number as its exit code,
    // which the kill tests compare with.
    struct Outcome {
        int exitCode;
        std::string output;
    };

    // Both members are initialised before this body runs, so `player` already has its path when
    // the script is written there.
    Clients(const char* playerScript, const Json::Object& config) : game(dataFolder(), config) {
        Files::WriteText(player, playerScript);
    }

    /// `words` go before the client's, and `arguments` to the player.
    std::vector<std::string> Command(const std::string& storage, std::vector<std::string> words = {},
                                     const std::vector<std::string>& arguments = {}) const {
        // The order matters to env: it takes the leading NAME=value words as variables and the
        // first other word as the program. What follows the player's path reaches the script as
        // its `...`.
        words.insert(words.end(), {BinaryFolder() / "rudar", "--data", dataFolder(), "--storage", storage, "--no-draw",
                                   "--fixed-step", "0.005", "--speed", "5", "--drive", player});
        words.insert(words.end(), arguments.begin(), arguments.end());
        return words;
    }

    // Blocks until the client ends. Braced initialisers are evaluated from left to right, so the
    // output is taken only after Wait has returned.
    Outcome Play(const std::string& storage, const std::vector<std::string>& words = {}) const {
        Process client("/usr/bin/env", Command(storage, words));
        return {client.Wait(), client.output()};
    }

    /// With the kill switch: 0 only counts the changes.
    static std::vector<std::string> KillSwitch(const std::string& when) {
        // The preloaded library comes ahead of the sanitizer's runtime, which would refuse to
        // start without verify_asan_link_order=0. Options that the caller has set are kept in
        // front of it.
        const char* options = std::getenv("ASAN_OPTIONS");
        return {"LD_PRELOAD=" + (BinaryFolder() / "libkill_switch.so").string(),
                fmt::format("ASAN_OPTIONS={}:verify_asan_link_order=0", options ? options : ""), when};
    }

    PublishedGame game;
    const std::string player = scratchFolder() / "player.lua";
};

class Client : public Clients {
protected:
    // The patch is published after the base has installed the data folder, so the application's
    // own files don't have it and each fresh storage folder must download it.
    Client() : Clients(kPlayer, {{"m_IsDllUpdate", true}}) { game.PublishPatch(); }

    // Kills the client at the given file change, counted from 1. With 0 the client plays to its
    // end and its output has one "[file change]" for each change.
    Outcome PlayUntilChange(const std::string& storage, int change) const {
        return Play(storage, KillSwitch("KILL_AT=" + std::to_string(change)));
    }

    /// What the starter and its library print when asked for the help.
    std::string AskForHelp() const {
        // Runs the starter without the player or the kill switch, on the storage that earlier
        // starts have left. The exit code must be 0 whether or not the patch can be used.
        Process client("rudar", {"--storage=" + storageFolder(), "--help"});
        EXPECT_EQ(client.Wait(), 0);
        return client.output();
    }
};

class BackgroundScripts : public Clients {
protected:
    // Each test begins with the second release in the storage folder and the third on the server,
    // where its scripts are marked for the background download.
    BackgroundScripts() : Clients(kReleasePlayer, {}) {
        game.PublishRelease("second");
        EXPECT_THAT(Play(storageFolder()).output, HasSubstr("release second"));
        game.PublishBackgroundScripts("third");
    }

    /// The next start fetches the scripts while the older copy runs, and the one after runs them without a fetch.
    void ExpectTheScriptsToComeNext() {
        // The server counts paths with their leading slash. The count is taken first because an
        // earlier, interrupted start may already have asked for the scripts; only the difference
        // matters.
        const std::string scripts = std::string("/") + game.kScripts;
        const int fetches = game.server.RequestCount(scripts);
        EXPECT_THAT(Play(storageFolder()).output, HasSubstr("release second"));
        EXPECT_EQ(game.server.RequestCount(scripts), fetches + 1);
        EXPECT_THAT(Play(storageFolder()).output, HasSubstr("release third"));
        EXPECT_EQ(game.server.RequestCount(scripts), fetches + 1);
    }
};

TEST_F(Client, RestartsIntoASignedPatchAndFallsBackFromOneThatDoesNotFit) {
    const Outcome first = Play(storageFolder());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr(kPatchRuns));
    EXPECT_THAT(AskForHelp(), HasSubstr(kPatchRuns));

    // The record tells the starter which library to load and for which build. Damaging the library
    // leaves the record intact, so the starter tries it, fails, and must still print its own help.
    PatchRecord record = PatchRecord::Read(storageFolder()).value();
    Files::WriteText(record.library, "damaged");
    EXPECT_THAT(AskForHelp(), AllOf(HasSubstr("failed to load"), HasSubstr("--headless")));

    // With the whole library back, only the build in the record can stand against it. It is set to
    // the patch library's own build, which is not that of the starter.
    Files::Copy(game.content.job.patchLibrary, record.library);
    record.build = PatchRecord::BuildOf(game.content.job.patchLibrary);
    Files::WriteText(PatchRecord::PathIn(storageFolder()), record.ToText(storageFolder()));
    EXPECT_THAT(AskForHelp(), AllOf(HasSubstr("another build"), HasSubstr("--headless"), Not(HasSubstr(kPatchRuns))));
}

TEST_F(Client, KilledAnywhereInAnUpdateCompletesItAtTheNextStart) {
    constexpr size_t kKills = 50, kClientsAtOnce = 4;
    game.PublishRelease("second");
    // A whole run with the switch at 0 measures how many file changes an update makes, so that the
    // kills below can be spread over all of them.
    const Outcome whole = PlayUntilChange(storageFolder(), 0);
    ASSERT_THAT(whole.output, HasSubstr(kPatchRuns));
    // Splitting gives one piece more than there are markers: three changes give four pieces, and
    // so three numbers, which iota sets to 1, 2 and 3.
    std::vector<int> changes(Strings::Split(whole.output, "[file change]").size() - 1);
    ASSERT_GE(changes.size(), kKills);
    std::iota(changes.begin(), changes.end(), 1);
    // The fixed seed gives the same order for the same count, so a failure can be repeated.
    std::shuffle(changes.begin(), changes.end(), std::mt19937(1));

    // Runs on several threads at once. Each call has a storage folder of its own, while the server
    // and the read-only `changes` are shared. The background's "later.asset" is not checked, as
    // the restart into the patch need not wait for it.
    const auto killAndResume = [&](int change) {
        SCOPED_TRACE(fmt::format("killed at change {} of {}", change, changes.size()));
        const TempFolder storage;
        EXPECT_EQ(PlayUntilChange(storage.path(), change).exitCode, 128 + SIGKILL);
        EXPECT_THAT(Play(storage.path()).output, HasSubstr(kPatchRuns));
        for (const char* name : {"version.txt", "files", "xassetmanifest", "base.asset", "now.asset", game.kScripts})
            EXPECT_TRUE(game.IsCurrentIn(storage / "files/A_AssetBundles/", name)) << name;
    };
    // Declared after all that the threads use by reference, so it is destroyed first, and a
    // jthread joins when it is destroyed.
    std::vector<std::jthread> clients;
    for (size_t first = 0; first < kClientsAtOnce; ++first)
        clients.emplace_back([&, first] {
            // Each thread takes every fourth kill: the one with `first` 1 takes 1, 5, 9 and so on
            // up to 49. Together they cover the 50 once each.
            for (size_t kill = first; kill < kKills; kill += kClientsAtOnce) killAndResume(changes[kill]);
        });
}

TEST_F(BackgroundScripts, AQuitBeforeTheyArriveHasThemFetchedAtTheNextStart) {
    for (const std::string& path : {std::string(game.kScripts), game.kScripts + std::string(".sig")})
        game.server.Inject("/" + path, HttpTestServer::Fault::Silence());
    Process client("/usr/bin/env", Command(storageFolder(), {}, {"hold"}));
    // The signal must not come earlier, or the client might quit before the background download
    // has begun, which is the case under test.
    EXPECT_TRUE(client.WaitForOutput("background download begun"));
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0) << client.output();
    EXPECT_THAT(client.output(), HasSubstr("release second"));
    // Frees the requests that the server still holds from the client that has gone, before the
    // faults are cleared for the next one.
    game.server.Release();
    game.server.ClearFaults();
    ExpectTheScriptsToComeNext();
}

TEST_F(BackgroundScripts, AKillAfterTheirRecordOrTheListHasThemFetchedAtTheNextStart) {
    // The state that the constructor has left is put back for each case, so the second does not
    // profit from what the first has downloaded.
    const std::string before = scratchFolder() / "before";
    std::filesystem::copy(storageFolder(), before, std::filesystem::copy_options::recursive);
    for (const std::string saved : {AssetManagement::KeptCopies::kFileName, "files"}) {
        SCOPED_TRACE("killed once it has saved " + saved);
        Files::DeleteFolder(storageFolder());
        std::filesystem::copy(before, storageFolder(), std::filesystem::copy_options::recursive);
        // The kill comes right after the named file has taken its place, while the scripts it
        // speaks of are still missing. The next start must not take them for present.
        EXPECT_EQ(Play(storageFolder(), KillSwitch("KILL_AFTER_RENAME=/" + saved)).exitCode, 128 + SIGKILL);
        ExpectTheScriptsToComeNext();
    }
}

} // namespace

#endif
