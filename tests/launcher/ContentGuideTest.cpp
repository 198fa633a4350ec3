// The smallest game of the content guide, packed and started by the real programs, and the starts that stop on an
// alert with nobody to press it.

#include "engine/base/Files.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PackedContent.h"
#include "tests/support/Places.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Engine;
using testing::HasSubstr;
using Testing::Process;

/// The files that the guide lists under "What a game must hold", by path.
Testing::PackedContent::Sources SmallestGame() {
    const std::string guide = Files::ReadText(Testing::SourceFolder() / "docs/content.md");
    const size_t section = guide.find("## What a game must hold");
    // The section runs from its heading to the next "## " heading. Searching from section + 1
    // keeps the start of this heading out of the search. In the page's last section find gives
    // npos, and substr then stops at the end of the text. A missing heading makes substr throw.
    const std::string text = guide.substr(section, guide.find("\n## ", section + 1) - section);
    Testing::PackedContent::Sources files;
    // Each match is a bold path in backticks, a blank line and a fenced block. Group 1 is the path
    // and group 2 the block's text with its last newline. The lazy group ends at the first three
    // backticks, so a listed file cannot hold them itself.
    for (const PatternMatch& file :
         Pattern("\\*\\*`([^`]+)`\\*\\*\n\n```\\w*\n(.*?)```", Pattern::DotMatchesNewline).Matches(text))
        files[file[1]] = file[2];
    return files;
}

// Packs the given files, serves their server folder over HTTP and gives each test its own copy of
// the data folder, which it may damage before it calls Start.
class ContentGuide : public Testing::EngineFixture {
protected:
    explicit ContentGuide(const Testing::PackedContent::Sources& files = SmallestGame()) : content(files) {
        server.ServeFolder(content.serverFolder());
        std::filesystem::copy(content.dataFolder(), data, std::filesystem::copy_options::recursive);
        // The server's address is known only at run time, so it replaces the fixed one in the
        // copied configuration. The searched text must match what the packed file holds.
        const std::string config = Files::ReadText(data / "default.xcfg");
        Files::WriteText(data / "default.xcfg",
                         Strings::Replace(config, "http://127.0.0.1:8000/cdn/", server.Url("/")));
    }

    /// Only what the client writes on standard error is kept.
    static Process Start(const std::vector<std::string>& words, bool keepsOutput = true) {
        std::string command = (Testing::BinaryFolder() / "rudar").string();
        // The quotes keep a path with spaces as one word for the shell. A word must not hold a
        // single quote itself.
        for (const std::string& word : words) command += " '" + word + "'";
        // The order of the redirections matters: standard error first takes over the captured
        // output, and only then does standard output go to /dev/null. The other way round, both
        // would be lost.
        return Process("/bin/sh", {"-c", command + (keepsOutput ? " 2>&1" : " 2>&1 >/dev/null")});
    }

    const std::filesystem::path folder = scratchFolder();
    const Testing::PackedContent content;
    Testing::HttpTestServer server;
    // Declared after folder, since members are initialised in this order and this path is built
    // from it.
    const std::filesystem::path data = folder / "data";
};

TEST_F(ContentGuide, TheSmallestGameStarts) {
    // Stops here if the guide's layout no longer fits the pattern. A file added to the guide's
    // list changes this number too.
    ASSERT_EQ(SmallestGame().size(), 5u);
    // 400 frames of 0.05 seconds give the game 20 seconds of its own time to start.
    Process client = Start(
        {"--data", data, "--storage", folder / "storage", "--headless", "--fixed-step", "0.05", "--frames", "400"});
    EXPECT_EQ(client.Wait(), 0) << client.output();
    EXPECT_THAT(client.output(), HasSubstr("The game has started"));
    EXPECT_THAT(client.output(), testing::Not(HasSubstr("ERROR")));
}

TEST_F(ContentGuide, AStartThatStopsOnAnAlertWithNobodyToPressItEndsWithItsTextOnStandardError) {
    // A plain file where the storage path needs a folder, so creating anything below it fails.
    Files::WriteText(folder / "file", "");
    std::filesystem::copy(data, folder / "bare", std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / "bare/default.xcfg");
    // Each case spoils one folder and leaves the other usable, so the alert has a single cause.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {data, folder / "file/storage", "cannot create the folder \"" + (folder / "file/storage/files").string()},
        {folder / "bare", folder / "storage", (folder / "bare/default.xcfg").string() + " is missing"},
    };
    // With a window, the alert shows until the frames run out.
    const std::vector<std::string> unattended[] = {{"--headless"}, {"--no-draw", "--frames", "50"}, {"--frames", "50"}};
    for (const auto& [dataFolder, storage, reason] : cases) {
        for (const std::vector<std::string>& mode : unattended) {
            std::vector<std::string> words{"--data", dataFolder, "--storage", storage};
            words.insert(words.end(), mode.begin(), mode.end());
            Process client = Start(words, false);
            EXPECT_EQ(client.Wait(), 1) << mode[0] << client.output();
            EXPECT_THAT(client.output(), HasSubstr("rudar: the start stopped on an alert: 游戏启动失败！ " + reason))
                << mode[0];
        }
    }
}

/// The smallest game, with a start script that needs a package that the game does not have.
class BrokenGame : public ContentGuide {
protected:
    // The function is static because it runs before the base, which packs its result, is
    // constructed.
    BrokenGame() : ContentGuide(WithBrokenStart()) {}

    static Testing::PackedContent::Sources WithBrokenStart() {
        Testing::PackedContent::Sources files = SmallestGame();
        files["scripts/game/require.lua"] = "local missing = require('game.missing')\nreturn missing";
        return files;
    }
};

TEST_F(BrokenGame, AStartThatFailsNamesItsFirstCauseOnItsOneLine) {
    Process client = Start(
        {"--data", data, "--storage", folder / "storage", "--headless", "--fixed-step", "0.05", "--frames", "400"},
        false);
    EXPECT_EQ(client.Wait(), 1) << client.output();
    EXPECT_THAT(client.output(), HasSubstr("rudar: the start stopped on an alert: 游戏启动失败！ ")) << client.output();
    EXPECT_THAT(client.output(), HasSubstr("module 'game.missing' not found")) << client.output();
}

TEST_F(ContentGuide, AStartWithoutCodeItMayRunNamesTheFirstCauseOnItsOneLine) {
    const std::string archive = "A_AssetBundles/00/00000000000000000000000000000000.asset";
    const std::string builtIn = data / archive, downloaded = (folder / "storage/files").string() + "/" + archive;
    std::filesystem::remove(builtIn);
    // The order counts: both starts share one storage folder, and the first must find no
    // downloaded archive there. Each preparation therefore runs just before its own start.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] {}, "cannot open the script archive " + builtIn + ": there is no such file"},
        {[&] {
             std::filesystem::create_directories(std::filesystem::path(downloaded).parent_path());
             Files::WriteText(downloaded, "forged");
             Files::WriteText(downloaded + ".sig", "forged");
         },
         downloaded + " is not signed by the publisher, and cannot open the script archive " + builtIn},
    };
    for (const auto& [prepare, cause] : cases) {
        prepare();
        Process client = Start(
            {"--data", data, "--storage", folder / "storage", "--headless", "--fixed-step", "0.05", "--frames", "400"},
            false);
        EXPECT_EQ(client.Wait(), 1) << client.output();
        // In the second case the text names the downloaded archive first, then the built-in one.
        EXPECT_THAT(client.output(), HasSubstr("rudar: the start stopped on an alert: 游戏启动失败！ " + cause))
            << client.output();
    }
}

} // namespace

#endif
