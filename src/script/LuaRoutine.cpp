/*
 * Lets a script wait on a value of its choosing and then be called back. YieldAndCallback starts
 * CoBody, which awaits WaitFor and afterwards runs the callback. WaitFor picks the wait by the
 * type the value holds and otherwise polls the object's done flag through reflection, once a
 * frame.
 */
#include "script/LuaRoutine.h"

#include "engine/base/Error.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

/// What the object's own or inherited `isDone` or `IsDone` answers; none when it has neither.
std::optional<bool> AskIsDone(const Type& type, Counted& object) {
    // The type's own members are searched before its bases, so a derived flag wins over an
    // inherited one.
    for (const Reflect::Member& member : type.members) {
        const std::string_view name = member.name;
        if (name != "isDone" && name != "IsDone") continue;
        if (member.isStatic || !member.parameters.empty() || member.type->kind != Reflect::Kind::Bool) continue;
        void* self = type.fromCounted(&object);
        if (member.address) return *static_cast<bool*>(member.address(self));
        bool done = false;
        member.call(self, nullptr, 0, &done);
        return done;
    }
    for (const Reflect::Base& base : type.bases)
        if (const std::optional<bool> done = AskIsDone(*base.type, object)) return done;
    return std::nullopt;
}

bool IsUnfinished(Counted& operation) {
    const Type* type = Reflect::DynamicType(operation);
    // An object without a reflected type or a done flag counts as finished; otherwise WaitFor
    // would poll it for ever.
    return type && !AskIsDone(*type, operation).value_or(true);
}

} // namespace

void LuaRoutine::YieldAndCallback(const Any& to_yield, const Callback<void()>& callback) {
    StartRoutine(CoBody(to_yield, callback), "CoBody");
}

void LuaRoutine::OnStart() {
    sceneObject()->set_hidden(true);
}

// Both parameters are taken by value because the routine outlives the call that starts it, and a
// reference could dangle after the first suspension.
Routine LuaRoutine::CoBody(Any to_yield, Callback<void()> callback) {
    // Taken before the wait, so that a wait which ended in its own frame can be recognised below.
    const int64_t firstFrame = Time::frameCount();
    co_await WaitFor(to_yield);
    // The callback usually resumes a coroutine, which has not yielded yet while it is still asking for the wait.
    if (Time::frameCount() == firstFrame && !to_yield.Unbox<EndOfFrame>()) co_await NextFrame();
    if (!callback) Fail("YieldAndCallback was given no callback");
    callback();
}

Routine LuaRoutine::WaitFor(Any instruction) {
    if (const auto* routine = instruction.Unbox<Routine>()) {
        co_await StartRoutine(*routine);
    } else if (const auto* handle = instruction.Unbox<RoutineHandle>()) {
        co_await *handle;
    } else if (const auto* seconds = instruction.Unbox<Seconds>()) {
        co_await *seconds;
    } else if (const auto* realSeconds = instruction.Unbox<RealSeconds>()) {
        co_await *realSeconds;
    } else if (const auto* until = instruction.Unbox<Until>()) {
        co_await *until;
    } else if (instruction.Unbox<EndOfFrame>()) {
        co_await EndOfFrame();
    } else {
        const Ref<Counted> operation = instruction.As<Counted>();
        while (operation && IsUnfinished(*operation)) co_await NextFrame();
    }
}
