#pragma once

#include "engine/lua/LuaRuntime.h"

#include <unordered_set>

struct lua_State;

namespace Engine::Detail {

/// The Lua state behind a runtime. Handles share it, so that they can outlive its closing.
class LuaState : public Counted {
public:
    LuaState();
    ~LuaState() override;

    static LuaState& Of(lua_State* thread);

    /// The only way from the host into Lua: runs `work` on an empty stack in protected mode, and throws its failure.
    template <class Work> void Enter(const Work& work) {
        Enter([](lua_State* lua, const void* erased) { (*static_cast<const Work*>(erased))(lua); }, &work);
    }

    /// A handle on the value at `index`.
    template <class Handle> Ref<Handle> Hold(lua_State* lua, int index) {
        const auto [slot, identity] = Anchor(lua, index);
        return New<Handle>(*this, slot, identity);
    }
    void Push(lua_State* lua, const LuaValue& value) const;
    void Release(int slot);
    Ref<LuaTable> NewTable();

    /// Closes the state, or, from inside Enter, has the outermost one do that.
    void Close();
    bool isOpen() const { return m_Lua && !m_Closing; }

    std::unordered_set<const LuaFunction*> heldFunctions;
    Callback<std::optional<LuaModule>(const std::string&)> moduleLoader;

private:
    void Enter(void (*work)(lua_State*, const void*), const void* context);
    static std::pair<int, const void*> Anchor(lua_State* lua, int index);

    lua_State* m_Lua;
    int m_Depth = 0;
    bool m_Closing = false;
};

/// The message of the error value on top of `thread`'s stack, with that thread's traceback unless it has one.
std::string DescribeError(lua_State* lua, lua_State* thread, int level);

void PushFailure(lua_State* lua, const std::exception& failure);
[[noreturn]] void RaisePushed(lua_State* lua);

/// Notes the thread that calls a host function, for the tracebacks of what the host logs meanwhile.
class CallingScript {
public:
    explicit CallingScript(lua_State* lua) : m_Previous(std::exchange(s_Current, lua)) {}
    ~CallingScript() { s_Current = m_Previous; }
    CallingScript(const CallingScript&) = delete;
    CallingScript& operator=(const CallingScript&) = delete;

    /// Null while no script runs.
    static lua_State* current() { return s_Current; }

private:
    static inline lua_State* s_Current = nullptr;
    lua_State* m_Previous;
};

/// Makes a host function fit to be called by Lua: its exceptions become Lua errors. Lua's own errors are exceptions
/// too, of another type, so they pass through and run every destructor on their way.
template <int (*kFunction)(lua_State*)> int LuaEntry(lua_State* lua) {
    const CallingScript calling(lua);
    try {
        return kFunction(lua);
    } catch (const std::exception& failure) {
        PushFailure(lua, failure);
    }
    RaisePushed(lua);
}

} // namespace Engine::Detail
