#include "engine/lua/LuaRuntime.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <csignal>
#include <thread>

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Interrupts as the main loop does, from a signal that comes while the script runs.
class Interrupt : public testing::Test {
protected:
    Interrupt() {
        struct sigaction action {};
        action.sa_handler = [](int) { LuaRuntime::Interrupt(); };
        sigaction(SIGUSR1, &action, &m_Previous);
    }
    ~Interrupt() override {
        if (m_Signaller.joinable()) m_Signaller.join();
        sigaction(SIGUSR1, &m_Previous, nullptr);
        LuaRuntime::ClearInterrupt();
    }

    /// The signal comes from another thread, a little later: most likely while the script spins, but if it comes first
    /// the script's first instructions meet it.
    void SignalSoon() {
        if (m_Signaller.joinable()) m_Signaller.join();
        m_Signaller = std::thread([main = pthread_self()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            pthread_kill(main, SIGUSR1);
        });
    }

    /// `kLong` turns of a loop take seconds: should the interrupt miss one, the test fails rather than hangs.
    Ref<LuaRuntime> lua = [] {
        const Ref<LuaRuntime> runtime = New<LuaRuntime>();
        runtime->globals()->Set("kLong", 1'000'000'000);
        return runtime;
    }();

private:
    struct sigaction m_Previous {};
    std::thread m_Signaller;
};

// These two not under the thread sanitizer: it holds an asynchronous signal back until the thread next calls a function
// that it intercepts, and a script that spins in Lua calls none, so the signal comes only once the loop has ended.
#if !defined(__SANITIZE_THREAD__)
TEST_F(Interrupt, StopsTheThreadThatSpinsWhereverItWasResumedFrom) {
    const std::string spinners[] = {
        // the host's own entry, and the runtime's coroutine, below
        "local turns, long = 0, kLong\nwhile turns < long do turns = turns + 1 end",
        // coroutines that the script resumes itself, to some depth
        "coroutine.wrap(function()\nfor _ = 1, kLong do end\nend)()",
        "local co = coroutine.create(function()\nfor _ = 1, kLong do end\nend)\nlocal _, message = coroutine.resume(co)\n"
        "error(message, 0)",
        "coroutine.wrap(function() coroutine.wrap(function() coroutine.wrap(function()\nfor _ = 1, kLong do end\nend)() end)() "
        "end)()",
    };
    for (const std::string& code : spinners) {
        SignalSoon();
        EXPECT_THAT([&] { lua->Run(code, "spin"); }, ThrowsMessage<ScriptError>(HasSubstr("spin:2: the script was "
                                                                                          "interrupted")))
            << code;
        SignalSoon();
        const Ref<LuaCoroutine> coroutine = lua->NewCoroutine(lua->Load(code, "spin"));
        EXPECT_THAT([&] { coroutine->Resume(); }, ThrowsMessage<ScriptError>(HasSubstr("spin:2: the script was "
                                                                                       "interrupted")))
            << code;
    }
}

TEST_F(Interrupt, AScriptThatCatchesItRunsOnWithoutAHook) {
    lua->Run(R"(
        assert(debug.gethook() == nil, "no hook before an interrupt")
        inner = coroutine.create(function()
            local ok, message = pcall(function() for _ = 1, kLong do end end)
            assert(not ok and message:find("interrupted"), message)
            coroutine.yield(debug.gethook())
        end)
    )");
    SignalSoon();
    const Ref<LuaCoroutine> outer = lua->NewCoroutine(lua->Load(R"(
        local _, innerHook = coroutine.resume(inner)
        assert(innerHook == nil and debug.gethook(inner) == nil, "the thread that caught it")
        assert(debug.gethook() == nil, "the thread that resumed it")
        local sum = 0
        for i = 1, 1000000 do sum = sum + i end
        return sum)",
                                                                "catch"));
    EXPECT_TRUE(outer->Resume());
    EXPECT_EQ(lua->Run<bool>("return debug.gethook() == nil"), true);
}

#endif

TEST_F(Interrupt, OneThatComesBetweenScriptsMeetsTheNextThatRunsLongUnlessCleared) {
    LuaRuntime::Interrupt();
    EXPECT_EQ(lua->Run<int>("return 1 + 1"), 2) << "a script that returns soon is left alone";
    EXPECT_THAT([&] { lua->Run("local turns, long = 0, kLong\nwhile turns < long do turns = turns + 1 end", "late"); },
                ThrowsMessage<ScriptError>(HasSubstr("late:2: the script was interrupted")));
    EXPECT_EQ(lua->Run<int>("local n = 0 for i = 1, 100000 do n = n + 1 end return n"), 100000)
        << "the error ended the interrupt";

    LuaRuntime::Interrupt();
    LuaRuntime::ClearInterrupt();
    EXPECT_EQ(lua->Run<int>("local n = 0 for i = 1, 100000 do n = n + 1 end return n"), 100000);
    EXPECT_EQ(lua->Run<bool>("return debug.gethook() == nil"), true);
}

TEST_F(Interrupt, TheCoroutinesThatNoteTheirThreadAnswerAsTheLibrarysDo) {
    lua->Run(R"lua(
        local function failure(...) return select(2, pcall(...)) end
        assert(failure(coroutine.wrap) == "bad argument #1 to 'coroutine.wrap' (function expected, got no value)")
        assert(failure(coroutine.resume, 1) == "bad argument #1 to 'coroutine.resume' (thread expected)")

        local twice = coroutine.wrap(function(a, b) local c = coroutine.yield(a + b) return c * 2 end)
        assert(twice(1, 2) == 3 and twice(5) == 10)
        assert(failure(twice) == "cannot resume dead coroutine")
        local broken = coroutine.wrap(function() error("broken") end)
        local message = failure(function() broken() end)
        assert(message:find("^test:%d+: test:%d+: broken$"), message)

        local thread = coroutine.create(function(a) return a, coroutine.running() end)
        local ok, a, running = coroutine.resume(thread, 7)
        assert(ok and a == 7 and running == thread and coroutine.status(thread) == "dead")
        assert(select(2, coroutine.resume(thread)) == "cannot resume dead coroutine")
        assert(select(2, coroutine.resume(coroutine.running())) == "cannot resume non-suspended coroutine")
    )lua",
             "test");
}

} // namespace
} // namespace Engine
