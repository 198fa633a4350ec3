/*
 * Runs the built programs as separate processes and judges them by exit code and output. The
 * fixture writes a Lua script into a temporary folder and starts `rudar` on it without a window,
 * with its storage in that same folder. Code 2 stands for a bad command line, 1 for a failure to
 * start or in the script, and 0 for a normal end. Most script tests hold their checks as Lua
 * asserts, so a failed one turns into a nonzero code. Tests that send signals first wait for a
 * word of output, so that the script is known to be running.
 */
#include "engine/base/Files.h"
#include "engine/render/Picture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/Places.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <csignal>

namespace {

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;
using Testing::Process;
using Words = std::vector<std::string>;

class Rudar : public testing::Test {
protected:
    /// `rest` follows the script's name on the command line.
    std::unique_ptr<Process> StartScript(const std::string& code, const Words& rest = {}) {
        // The prefix stays on the script's first line, so line numbers in error messages match
        // those of `code`. Tests below look for `main.lua:1` and `main.lua:3`.
        Files::WriteText(folder / "main.lua", "local Engine = Host.Engine; " + code);
        // Each frame advances the clock by half a second whatever the real time, which makes
        // elapsed time exact. The storage folder is the same for each start within a test, so
        // preferences carry over from one run to the next.
        Words words{"--headless", "--storage", folder / "storage", "--fixed-step",
                    "0.5",        "--script",  folder / "main.lua"};
        words.insert(words.end(), rest.begin(), rest.end());
        return std::make_unique<Process>("rudar", words);
    }

    void ExpectSuccess(const std::string& code, const Words& rest = {}) {
        const auto process = StartScript(code, rest);
        EXPECT_EQ(process->Wait(), 0) << process->output();
    }

    // A new folder for each test, since the test framework builds the fixture anew.
    Testing::TempFolder folder;
};

TEST_F(Rudar, RefusesBadArgumentsByName) {
    const Words cases[] = {{"--unknown"},     {"--frames", "0"},           {"--fixed-step", "nan"},
                           {"--speed", "2"},  {"--data", folder / "none"}, {"--script"},
                           {"--size", "640"}, {"--size", "0x480"},         {"--no-draw", "--screenshot", "a.png"}};
    // The first word of each case is the one that the message has to name. `--speed 2` is refused
    // here on its own, while later tests pass `--speed` together with the fixed step. The last
    // case consists of two options that exclude each other.
    for (const Words& words : cases) {
        Process process("rudar", words);
        EXPECT_EQ(process.Wait(), 2) << words[0];
        EXPECT_THAT(process.output(), HasSubstr(words[0]));
    }
}

TEST_F(Rudar, TheThreeProgramsAnswerABadArgumentWithOneLineOfUsageAndCodeTwo) {
    const std::tuple<std::string, Words, std::string> cases[] = {
        {"rudar", {"--size", "12"}, "--size: 12 is not a size: the form is WIDTHxHEIGHT"},
        {"rudar", {"--unknown"}, "--unknown"},
        {"rudar-pack", {"--unknown"}, "A subcommand is required"},
        {"rudar-pack", {"pack"}, "pack"},
        {"rudar-server", {"--unknown"}, "--unknown"},
    };
    for (const auto& [program, words, mistake] : cases) {
        Process process(program, words);
        EXPECT_EQ(process.Wait(), 2) << program << " " << words[0];
        EXPECT_THAT(process.output(), HasSubstr(program + ": "));
        EXPECT_THAT(process.output(), HasSubstr(mistake));
        EXPECT_THAT(process.output(), HasSubstr("\nUsage: " + program + " [OPTIONS]"));
        // Two newlines in all: the line with the mistake and the line of usage.
        EXPECT_EQ(std::ranges::count(process.output(), '\n'), 2) << process.output();
    }
}

TEST_F(Rudar, TheHelpSaysWhereTheStorageFolderIsByDefault) {
    // Started through `env` so that the variable is set for this process alone. The space in the
    // folder's name has to survive into the help text.
    Process help("/usr/bin/env",
                 {"XDG_DATA_HOME=" + folder / "data home", (Testing::BinaryFolder() / "rudar").string(), "--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_THAT(help.output(), HasSubstr("by default $XDG_DATA_HOME/rudar, or else ~/.local/share/rudar: here " +
                                         folder / "data home/rudar"));
}

TEST_F(Rudar, TheStarterNamesAMissingLibrary) {
    // Copied without its neighbours, so the library that it looks for beside itself is not there.
    Files::Copy(Testing::BinaryFolder() / "rudar", folder / "rudar");
    Process process(folder / "rudar", {});
    EXPECT_EQ(process.Wait(), 1);
    EXPECT_THAT(process.output(), HasSubstr(folder / "libnatbin.so"));
}

#ifndef RUDAR_SHIPPING

TEST_F(Rudar, DrawsAtTheGivenSizeAndSavesTheLastFrame) {
    ExpectSuccess(R"(Engine.SceneObject("Eye"):AddComponent(Engine.Camera).backgroundColor = Engine.Color.green)",
                  {"--size", "48x32", "--screenshot", folder / "last.png"});
    const Picture picture = Picture::Decode(Files::ReadBytes(folder / "last.png"));
    EXPECT_EQ(picture.width, 48);
    // The corner farthest from the origin, which shows that the whole picture was drawn at the
    // given size.
    EXPECT_EQ(picture.At(47, 31), Color32(0, 255, 0));

    // Without drawing there are no graphics, but the script still sees the size it was given.
    ExpectSuccess("assert(not Engine.Graphics.isAvailable and Engine.Screen.height == 32)",
                  {"--size", "48x32", "--no-draw"});
}

TEST_F(Rudar, AScriptGetsItsArgumentsAndOneFramePerYield) {
    // 70 yields are 70 frames of 0.5 seconds, hence 35 seconds. `--dev` is taken by the program
    // and does not reach the script, while `-5` does although it begins with a dash.
    ExpectSuccess(R"(
        assert(table.concat({...}, "|") == "a b|-5|[1,2]|{}", table.concat({...}, "|"))
        assert(Engine.Application.isDebugBuild)
        local frame, date = Engine.Time.frameCount, Engine.DateTime.now
        for _ = 1, 70 do assert(select("#", coroutine.yield()) == 0) end
        assert(Engine.Time.frameCount == frame + 70)
        assert(Engine.DateTime.now:SecondsSince(date) == 35))",
                  {"a b", "-5", "[1,2]", "{}", "--dev"});
}

TEST_F(Rudar, WordsAfterADoubleDashAreAllTheScripts) {
    // `--frames 50` before the double dash belongs to the program. The same word after it goes to
    // the script, and the dash itself is dropped.
    ExpectSuccess(R"(assert(table.concat({...}, "|") == "x|--frames|-y", table.concat({...}, "|")))",
                  {"x", "--frames", "50", "--", "--frames", "-y"});
}

TEST_F(Rudar, AScriptLoadsAssetsOnlyWithADataFolder) {
    const std::string load = R"(
        local loader = Host.AssetManagement.AssetUtility.LoadAsset("RUdarAudioMixer.mixer", Host.Engine.Object)
        repeat coroutine.yield() until loader:IsDone()
        assert(loader.Error == "", loader.Error)
        print("loaded"))";
    const std::string data = Testing::BinaryFolder().parent_path() / "sample/data";
    const auto withData = StartScript(load, {"--data", data});
    EXPECT_EQ(withData->Wait(), 0) << withData->output();
    EXPECT_THAT(withData->output(), HasSubstr("loaded"));

    const auto without = StartScript(load);
    // The same script fails with code 1 when no data folder is given, and the message tells how to
    // supply one.
    EXPECT_EQ(without->Wait(), 1);
    EXPECT_THAT(without->output(), HasSubstr("cannot load RUdarAudioMixer.mixer: the asset manager is not initialised; "
                                             "a script run with --script has it when it is given --data FOLDER"));
}

// Not under the thread sanitizer: it holds an asynchronous signal back until the thread next calls a function that it
// intercepts, and a script that spins in Lua calls none, so no signal reaches it there, not even the second that kills.
#if !defined(__SANITIZE_THREAD__)
TEST_F(Rudar, ASignalStopsAScriptThatNeverYieldsAtItsLine) {
    // In the file's own coroutine, and in one that it resumes.
    const std::string spinners[] = {"print('spinning')\nlocal turns = 0\nwhile true do\nturns = turns + 1\nend",
                                    "print('spinning')\ncoroutine.wrap(function()\nwhile true do\nend\nend)()"};
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const std::string& spinner : spinners) {
            const auto process = StartScript(spinner);
            // Signalling any earlier could hit the process before the script has begun to spin.
            ASSERT_TRUE(process->WaitForOutput("spinning")) << process->output();
            process->Signal(signal);
            EXPECT_EQ(process->Wait(), 1) << process->output();
            EXPECT_THAT(process->output(), testing::ContainsRegex("main.lua:[34]: the script was interrupted"));
        }
    }
    // One that catches the interruption runs on at full speed, and may finish.
    const auto catching = StartScript(R"(
        print("spinning")
        local _, message = pcall(coroutine.wrap(function() while true do end end))
        print(message, debug.gethook() == nil and "without a hook")
        local sum = 0
        for i = 1, 10000000 do sum = sum + i end
        print("summed " .. sum))");
    ASSERT_TRUE(catching->WaitForOutput("spinning")) << catching->output();
    catching->Signal(SIGINT);
    EXPECT_EQ(catching->Wait(), 0) << catching->output();
    // The handler that raised the interruption has to be gone afterwards, so the long loop runs
    // without a hook. The sum of 1 to 10000000 is 10000000 * 10000001 / 2.
    EXPECT_THAT(catching->output(), AllOf(HasSubstr("main.lua:3: the script was interrupted\twithout a hook"),
                                          HasSubstr("summed 50000005000000")));
    // One that swallows the interruption ends on the second signal, which kills.
    const auto stubborn = StartScript(R"(
        print("spinning")
        local isTold = false
        while true do
            local _, message = pcall(function() while true do end end)
            if not isTold then print(message) end
            isTold = true
        end)");
    ASSERT_TRUE(stubborn->WaitForOutput("spinning")) << stubborn->output();
    stubborn->Signal(SIGINT);
    // Waiting for the message makes sure that the first signal has been dealt with. Two signals
    // sent in quick succession could merge into one.
    ASSERT_TRUE(stubborn->WaitForOutput("the script was interrupted")) << stubborn->output();
    stubborn->Signal(SIGINT);
    // Death by a signal is reported as in a shell, 128 plus its number.
    EXPECT_EQ(stubborn->Wait(), 128 + SIGINT);
}
#endif

TEST_F(Rudar, AFailingScriptEndsWithATracebackAndCodeOne) {
    const auto failing = StartScript("local function inner() error('broken') end\ncoroutine.yield()\ninner()");
    EXPECT_EQ(failing->Wait(), 1);
    EXPECT_THAT(failing->output(),
                AllOf(HasSubstr("main.lua:1: broken"), HasSubstr("traceback"), HasSubstr("main.lua:3")));

    // A script that does not compile ends with the same code as one that fails while running.
    EXPECT_EQ(StartScript("this is not Lua")->Wait(), 1);
    Process missing("rudar", {"--script", folder / "none.lua"});
    // The option is well formed and just the file is absent, so this is 1 and not the 2 of a bad
    // command line.
    EXPECT_EQ(missing.Wait(), 1);
    EXPECT_THAT(missing.output(), HasSubstr("none.lua"));
}

TEST_F(Rudar, AFrameLimitOrASignalEndsTheRunCleanly) {
    const std::string endless = R"(
        Engine.Application.onQuit = function()
            Engine.Preferences.SetInt("runs", Engine.Preferences.GetInt("runs") + 1)
            print("quit at " .. Engine.Time.frameCount)
        end
        print("running")
        while true do coroutine.yield() end)";
    const auto limited = StartScript(endless, {"--frames", "5"});
    EXPECT_EQ(limited->Wait(), 0);
    EXPECT_THAT(limited->output(), HasSubstr("quit at 5\n"));

    for (const int signal : {SIGINT, SIGTERM}) {
        const auto process = StartScript(endless, {"--speed", "1"});
        ASSERT_TRUE(process->WaitForOutput("running")) << process->output();
        process->Signal(signal);
        // Unlike the spinning scripts, this one yields, so the signal ends the run in the normal
        // way with `onQuit` called and code 0.
        EXPECT_EQ(process->Wait(), 0) << process->output();
    }
    // One run ended by the frame limit and two by signals have each added 1. A new process reads
    // the total, so it must have been saved on the way out.
    ExpectSuccess("assert(Engine.Preferences.GetInt('runs') == 3)");
}

TEST_F(Rudar, WhatAScriptStartsEndsWithItsPipelineWhileTheClientOutlivesAClosedPipe) {
    // 141 is 128 + 13, the number of SIGPIPE, and bit 12 of the mask stands for that signal. Code
    // 32 is EPIPE. The megabyte is more than a pipe holds by default, so the write cannot finish
    // before the reader has gone. The raw string needs its own delimiter because the script
    // contains a bracket followed by a quote.
    ExpectSuccess(R"lua(
        local folder = ...
        -- The writer of a pipeline ends by the signal when its reader has gone, as in a shell.
        assert(os.execute("(yes; echo $? > " .. folder .. "/status) | head -c 2 > /dev/null"))
        local status = io.open(folder .. "/status"):read("l")
        assert(status == "141", "yes ended with " .. status)
        local ignored = io.popen("grep SigIgn /proc/self/status"):read("a")
        local kBrokenPipe = 1 << 12
        assert(tonumber(ignored:match("SigIgn:%s*(%x+)"), 16) & kBrokenPipe == 0, ignored)
        -- The client's own write to a pipe whose reader has gone fails, and it goes on.
        local pipe = io.popen("exec true", "w")
        local ok, message, code = pipe:write(string.rep("x", 1 << 20))
        assert(not ok and code == 32, tostring(message))
        pipe:close())lua",
                  {folder.path()});
}

TEST_F(Rudar, ScriptsReachTheMaths) {
    // A quarter turn about y takes forward to the x axis. The curve is read halfway along, where
    // easing in and out meet at 0.5. The upper end of RangeInt is left out, so 3 is the one
    // possible result.
    ExpectSuccess(R"(
        local Vector3 = Engine.Vector3
        assert(Engine.Quaternion.Euler(0, 90, 0) * Vector3.forward == Vector3(1, 0, 0))
        assert(tostring(-(Vector3(1, 2, 3) * 0.5 + Vector3.one)) == '(-1.5, -2, -2.5)')
        local ok, tint = Engine.Color.TryParseHtml("#ff8800")
        assert(ok and tint:ToHtmlRGB() == "FF8800")
        assert(Engine.Curve.EaseInOut(0, 1, 0.5, 0):Evaluate(0.25) == 0.5)
        local value, velocity = Engine.Math.SmoothDamp(0, 1, 0, 0.1, math.huge, 0.02)
        assert(value > 0 and velocity > 0)
        assert(Engine.Random.RangeInt(3, 4) == 3)
        assert(not pcall(Engine.Math.Divide, 1, 0)))");
}

TEST_F(Rudar, AScriptMayEndWhileItsRequestWaits) {
    Testing::HttpTestServer server;
    server.Serve("/text", "万");
    // This address never answers, so its request is still open when the script ends. The process
    // has to exit with 0 all the same.
    server.Inject("/silent", Testing::HttpTestServer::Fault::Silence());
    ExpectSuccess(R"(
        local silent, request = Engine.HttpRequest.Get(... .. "/silent"), Engine.HttpRequest.Get(... .. "/text")
        silent:Send()
        request:Send()
        repeat coroutine.yield() until request.isDone
        assert(request.error == "" and request.text == "万" and not silent.isDone))",
                  {server.Url(), "--speed", "100"});
}

#endif

} // namespace
