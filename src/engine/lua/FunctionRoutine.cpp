/*
 * Runs a script function as a frame routine: FromFunction checks its needs and makes the Lua
 * coroutine at once, so failures reach the caller directly, and ResumeEachFrame then drives it.
 */
#include "engine/lua/FunctionRoutine.h"

#include "engine/base/Error.h"
#include "engine/lua/LuaRuntime.h"

namespace Engine {
namespace {

// Taken by value, so that the routine's own frame keeps the Lua coroutine between resumes.
Routine ResumeEachFrame(Ref<LuaCoroutine> coroutine) {
    while (!coroutine->Resume()) co_await NextFrame();
}

} // namespace

Routine FunctionRoutine::FromFunction(Ref<LuaFunction> body) {
    if (!body) Fail("a routine needs a function");
    const Ref<LuaRuntime> runtime = LuaRuntime::Current();
    if (!runtime) Fail("a routine needs a running script runtime");
    return ResumeEachFrame(runtime->NewCoroutine(body));
}

} // namespace Engine
