// The update and the code patch in real processes of the client.

#include "tests/support/Process.h"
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

class Client : public EngineFixture {
protected:
    struct Outcome {
        int exitCode;
        std::string output;
    };

    Client() {
        Files::WriteText(player, kPlayer);
        game.PublishPatch();
    }

    Outcome Play(const std::string& storage, std::vector<std::string> words = {}) const {
        words.insert(words.end(), {BinaryFolder() / "rudar", "--data", dataFolder(), "--storage", storage, "--no-draw",
                                   "--fixed-step", "0.005", "--speed", "5", "--drive", player});
        Process client("/usr/bin/env", words);
        return {client.Wait(), client.output()};
    }

    /// 0 only counts the changes.
    Outcome PlayUntilChange(const std::string& storage, int change) const {
        const char* options = std::getenv("ASAN_OPTIONS");
        return Play(storage, {"LD_PRELOAD=" + (BinaryFolder() / "libkill_switch.so").string(),
                              fmt::format("ASAN_OPTIONS={}:verify_asan_link_order=0", options ? options : ""),
                              "KILL_AT=" + std::to_string(change)});
    }

    /// What the starter and its library print when asked for the help.
    std::string AskForHelp() const {
        Process client("rudar", {"--storage=" + storageFolder(), "--help"});
        EXPECT_EQ(client.Wait(), 0);
        return client.output();
    }

    PublishedGame game{dataFolder(), {{"m_IsDllUpdate", true}}};
    const std::string player = scratchFolder() / "player.lua";
};

TEST_F(Client, RestartsIntoASignedPatchAndFallsBackFromOneThatDoesNotFit) {
    const Outcome first = Play(storageFolder());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr(kPatchRuns));
    EXPECT_THAT(AskForHelp(), HasSubstr(kPatchRuns));

    PatchRecord record = PatchRecord::Read(storageFolder()).value();
    Files::WriteText(record.library, "damaged");
    EXPECT_THAT(AskForHelp(), AllOf(HasSubstr("failed to load"), HasSubstr("--headless")));

    Files::Copy(game.content.job.patchLibrary, record.library);
    record.build = PatchRecord::BuildOf(game.content.job.patchLibrary);
    Files::WriteText(PatchRecord::PathIn(storageFolder()), record.ToText(storageFolder()));
    EXPECT_THAT(AskForHelp(), AllOf(HasSubstr("another build"), HasSubstr("--headless"), Not(HasSubstr(kPatchRuns))));
}

TEST_F(Client, KilledAnywhereInAnUpdateCompletesItAtTheNextStart) {
    constexpr size_t kKills = 50, kClientsAtOnce = 4;
    game.PublishRelease("second");
    const Outcome whole = PlayUntilChange(storageFolder(), 0);
    ASSERT_THAT(whole.output, HasSubstr(kPatchRuns));
    std::vector<int> changes(Strings::Split(whole.output, "[file change]").size() - 1);
    ASSERT_GE(changes.size(), kKills);
    std::iota(changes.begin(), changes.end(), 1);
    std::shuffle(changes.begin(), changes.end(), std::mt19937(1));

    const auto killAndResume = [&](int change) {
        SCOPED_TRACE(fmt::format("killed at change {} of {}", change, changes.size()));
        const TempFolder storage;
        EXPECT_EQ(PlayUntilChange(storage.path(), change).exitCode, 128 + SIGKILL);
        EXPECT_THAT(Play(storage.path()).output, HasSubstr(kPatchRuns));
        for (const char* name : {"version.txt", "files", "xassetmanifest", "base.asset", "now.asset", game.kScripts})
            EXPECT_TRUE(game.IsCurrentIn(storage / "files/A_AssetBundles/", name)) << name;
    };
    std::vector<std::jthread> clients;
    for (size_t first = 0; first < kClientsAtOnce; ++first)
        clients.emplace_back([&, first] {
            for (size_t kill = first; kill < kKills; kill += kClientsAtOnce) killAndResume(changes[kill]);
        });
}

} // namespace

#endif
