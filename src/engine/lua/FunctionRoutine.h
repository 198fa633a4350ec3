#pragma once

#include "engine/lua/LuaValue.h"
#include "engine/scene/Routine.h"

namespace Engine {

/// Lets a script make a routine of a function: `Engine.Routine(function() ... end)` runs the function as a coroutine
/// of the newest runtime, resumed once a frame from the frame in which the routine starts, until it returns;
/// `coroutine.yield()` waits one frame. A failure ends the routine and is logged with the script's traceback.
class STATICS_OF(Engine::Routine) FunctionRoutine {
public:
    /// Throws without a function or a runtime.
    CONSTRUCTOR static Routine FromFunction(Ref<LuaFunction> body);
};

} // namespace Engine
