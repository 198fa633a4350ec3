#pragma once

#include "engine/reflect/Any.h"
#include "engine/scene/Behaviour.h"

/// Lets a script wait for whatever a routine can wait for, typically to resume a coroutine afterwards. Scripts add it
/// to an object of their own; destroying that ends the waits without their callbacks.
class LuaRoutine : public Engine::Behaviour {
public:
    /// `to_yield` is a wait such as Seconds, a routine (which is started), a routine's handle, or an operation with
    /// `isDone` or `IsDone`. Any other value waits one frame.
    void YieldAndCallback(const Engine::Any& to_yield, const Engine::Callback<void()>& callback);

private:
    void OnStart() override;

    Engine::Routine CoBody(Engine::Any to_yield, Engine::Callback<void()> callback);
    Engine::Routine WaitFor(Engine::Any instruction);
};
