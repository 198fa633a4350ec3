/*
 * Collects what the engine's log event hands to a Lua listener and checks it from the host side.
 * The fixture's constructor connects the listener, which appends to the global table heard, so a
 * test must log first and then read the entries back through Eval. Errors provoked on purpose are
 * taken out with TakeError.
 */
#include "engine/base/Log.h"
#include "engine/scene/Guarded.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;

namespace {

class LogEvent : public Testing::LuaFixture {
public:
    LogEvent() {
        RunLua(R"(
            heard = {}
            Host.Engine.Log.onMessage:Add(function(text, level, trace, kind)
                heard[#heard + 1] = {text = text, trace = trace, kind = kind}
            end))");
    }
};

TEST_F(LogEvent, GivesTheTypeAndTheRunningScriptsTraceback) {
    Log::Warning("from the host");
    RunLua(R"(
        local function speak() print("from a script") end
        speak()
        Host.Engine.Log.Error("an error"))");
    EXPECT_EQ(Eval<int>("#heard"), 3);
    // As asserted in these tests, a warning arrives as kind 2, print as 3, an error as 0 and a
    // failure caught by Guarded as 4.
    EXPECT_EQ(Eval<int>("heard[1].kind"), 2);
    EXPECT_EQ(Eval<std::string>("heard[1].trace"), "");
    EXPECT_EQ(Eval<int>("heard[2].kind"), 3);
    EXPECT_NE(Eval<std::string>("heard[2].trace").find("in local 'speak'"), std::string::npos);
    EXPECT_EQ(Eval<int>("heard[3].kind"), 0);
    EXPECT_NE(Eval<std::string>("heard[3].trace").find("stack traceback:"), std::string::npos);
    EXPECT_TRUE(TakeError("an error"));
}

TEST_F(LogEvent, ACaughtFailureIsAnExceptionWithItsTracebackApart) {
    Guarded(nullptr, "Tick", [&] { RunLua("local function fall() error('boom') end fall()"); });
    EXPECT_EQ(Eval<int>("heard[1].kind"), 4);
    const std::string text = Eval<std::string>("heard[1].text");
    EXPECT_NE(text.find("Tick: "), std::string::npos);
    EXPECT_NE(text.find("boom"), std::string::npos);
    EXPECT_EQ(text.find("stack traceback"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so the trace has to
    // begin with this heading.
    EXPECT_EQ(Eval<std::string>("heard[1].trace").rfind("stack traceback:", 0), 0u);
    EXPECT_NE(Eval<std::string>("heard[1].trace").find("in local 'fall'"), std::string::npos);
    EXPECT_TRUE(TakeError("boom"));
}

} // namespace
