/*
 * Checks what the logger puts in front of a line, what a raised level holds back, and how records
 * reach a file from several threads or fail to. Heads depend on a main thread id and a frame
 * number that the logger keeps between calls, so the order of logging and stepping matters in the
 * first test.
 */
#include "core/XLogger.h"

#include "core/CoreHooks.h"
#include "engine/base/Files.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>
#include <thread>

namespace {

using namespace Engine;
using Logger = Testing::LuaFixture;

TEST_F(Logger, HeadsCarryTheTimeAndTheFrameLastSeenByTheMainThread) {
    // Seven frames have passed, yet the head still says 0, because the logger has not been told
    // which thread is the main one.
    Step(7);
    EXPECT_TRUE(XLogger::GetLoggerHead("X").ends_with("〈0〉] X"));
    XLogger::set_s_MainThreadId(XLogger::CurrentThreadId());
    // The nil becomes empty text, and 2.25 to one decimal rounds up to 2.3.
    RunLua("Host.XLogger.INFO_Format('{0} has {1:F1}{2}', 'Ann', 2.25, nil)");
    EXPECT_TRUE(
        Pattern(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \d{3} 〈7〉\] INFO Ann has 2\.3$)").IsMatch(log().back().text))
        << log().back().text;

    // The main thread logs nothing after this step, so the other thread still reports 7. The
    // unnamed jthread joins at the end of its statement, before the test can finish.
    Step();
    std::jthread([] { EXPECT_TRUE(XLogger::GetLoggerHead("X").ends_with("〈7〉] X")); });
}

TEST_F(Logger, ASuppressedLevelFormatsNothingButReportsStillGoOut) {
    static std::string reported;
    CoreHooks::reportException = [](const std::string& a, const std::string& b, const std::string& c) {
        reported = a + b + c;
    };
    // "{9}" has no argument to match, so formatting it would fail; that nothing is logged for it
    // shows that the level is tested first.
    RunLua(R"(
        local XLogger = Host.XLogger
        XLogger.s_DebugLevel = XLogger.DebugLevel.WARNING
        XLogger.INFO_Format("{9}")
        XLogger.ReportException("a", "b", "c")
        XLogger.WARNING(true)
    )");
    CoreHooks::reportException = nullptr;
    ASSERT_EQ(log().size(), 1u);
    EXPECT_TRUE(log()[0].text.ends_with("WARNING True"));
    EXPECT_EQ(reported, "abc");
}

TEST_F(Logger, FileRecordsFromSeveralThreadsStayWhole) {
    const std::string path = storageFolder() + "/logs/a.log";
    XLogger::ClearRecordLog(path);
    EXPECT_FALSE(Files::Exists(path));
    XLogger::RecordLog(path, "");
    // Empty content with no prefix writes a bare line break, without a head.
    EXPECT_EQ(Files::ReadText(path), "\n");

    // Records this long would show it if two threads' writes were mixed. Two threads with 50 lines
    // each make the 100 whole lines expected, and the blank first line is dropped by the split.
    const std::string content(9000, 'x');
    const auto write = [&] {
        for (int line = 0; line < 50; ++line) XLogger::RecordLog(path, content, "Launch ");
    };
    std::jthread other(write);
    write();
    other.join();
    const auto lines = Strings::Split(Files::ReadText(path), '\n', Strings::EmptyParts::Drop);
    EXPECT_EQ(std::ranges::count_if(lines, [&](auto& line) { return line.ends_with("〉] Launch " + content); }), 100);
}

TEST_F(Logger, AFileRecordThatCannotBeWrittenFailsToItsCaller) {
    const std::string plainFile = storageFolder() + "/plain";
    Files::WriteText(plainFile, "not a folder");
    SetGlobal("plainFile", plainFile);
    // The attempts need a folder below a plain file, a file below a plain file, and a folder
    // opened as a file. The second has empty text, which must not hide the failure.
    RunLua(R"(
        local XLogger = Host.XLogger
        local folder = plainFile:match("^(.*)/plain$")
        for _, try in ipairs {
            function() XLogger.RecordLog(plainFile .. "/logs/a.log", "text", "LOG ") end,
            function() XLogger.RecordLog(plainFile .. "/a.log", "", "LOG ") end,
            function() XLogger.RecordLog(folder, "text", "LOG ") end,
        } do
            local ok, failure = pcall(try)
            assert(not ok, "no failure")
            assert(tostring(failure):find(folder, 1, true), tostring(failure))
        end
    )");
    EXPECT_EQ(Files::ReadText(plainFile), "not a folder");

    // The client's own traces go on.
    XLogger::TryRecordLog(plainFile + "/a.log", "text", "LOG ");
    EXPECT_THAT(log().back().text, testing::HasSubstr("plain"));
}

} // namespace
