// Lua functions as host callbacks, host callbacks as Lua functions, and events as scripts see them.

#include "engine/lua/binding/Binding.h"

#include <lua.hpp>

namespace Engine::Detail {
namespace {

class ScriptCallable final : public Callable {
public:
    ScriptCallable(lua_State* lua, int index, const Type& signature)
        : m_State(&LuaState::Of(lua)), m_Function(m_State->Hold<LuaFunction>(lua, index)), m_Signature(signature) {}

    void Invoke(void* const* arguments, void* result) override {
        if (!m_State->isOpen()) return;
        m_State->Enter([&](lua_State* lua) {
            luaL_checkstack(lua, static_cast<int>(m_Signature.arguments.size()) + LUA_MINSTACK, nullptr);
            m_State->Push(lua, *m_Function);
            for (size_t index = 0; index < m_Signature.arguments.size(); ++index)
                Push(lua, *m_Signature.arguments[index].type, arguments[index]);
            lua_call(lua, lua_gettop(lua) - 1, result ? LUA_MULTRET : 0);
            if (result) ReadResult(lua, 1, *m_Signature.element, result, "the callback's result");
        });
    }

    bool IsSame(const Callable& other) const override {
        const auto* script = dynamic_cast<const ScriptCallable*>(&other);
        return script && script->m_Function->IsSame(*m_Function);
    }

    const LuaFunction& function() const { return *m_Function; }

private:
    Ref<LuaState> m_State;
    Ref<LuaFunction> m_Function;
    const Type& m_Signature;
};

/// Its address is the registry key of the events' metatable.
const char kEventMetatable = 0;

/// The box points at the host's event, or at the copy that follows it.
struct EventBox {
    Box box;
    EventBase copy;
    /// The value whose object holds the host's event; its userdata is the event's user value, and so outlives it.
    const Box* owner;
};

struct EventView {
    const Type& signature;
    EventBase& event;
};

EventView ToEvent(lua_State* lua, int index) {
    const Box* box = ToEventBox(lua, index);
    if (!box) Engine::Fail("call an event's methods with ':'");
    return {*box->type, *static_cast<EventBase*>(box->self)};
}

CallbackBase Listener(lua_State* lua, const EventView& view, const char* method) {
    if (!lua_isfunction(lua, 2))
        Engine::Fail("Event.{}: argument 1 must be a function, got {}", method, DescribeValue(lua, 2));
    return ToCallback(lua, 2, view.signature);
}

int Add(lua_State* lua) {
    const EventView view = ToEvent(lua, 1);
    view.event.AddErased(Listener(lua, view, "Add"));
    return 0;
}

int Remove(lua_State* lua) {
    const EventView view = ToEvent(lua, 1);
    if (!lua_isnil(lua, 2)) view.event.RemoveErased(Listener(lua, view, "Remove"));
    return 0;
}

int Clear(lua_State* lua) {
    ToEvent(lua, 1).event.Clear();
    return 0;
}

int Raise(lua_State* lua, const EventView& view, int first) {
    return CallBack(lua, view.signature, first,
                    [&](void* const* arguments, void*) { view.event.RaiseErased(arguments); });
}

int Invoke(lua_State* lua) {
    return Raise(lua, ToEvent(lua, 1), 2);
}

int IndexEvent(lua_State* lua) {
    const std::string_view name = luaL_checkstring(lua, 2);
    if (name == "Count")
        lua_pushinteger(lua, ToEvent(lua, 1).event.Count());
    else if (lua_getfield(lua, lua_upvalueindex(1), name.data()) == LUA_TNIL)
        Engine::Fail("an event has no member '{}'", name);
    return 1;
}

int CollectEvent(lua_State* lua) {
    if (Box* box = ToBox(lua, 1, Box::Tag::Event)) {
        box->tag = Box::Tag::Collected;
        reinterpret_cast<EventBox*>(box)->copy.Clear();
    }
    return 0;
}

void PushEventMetatable(lua_State* lua) {
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, &kEventMetatable) != LUA_TNIL) return;
    lua_pop(lua, 1);
    lua_newtable(lua);
    lua_newtable(lua);
    SetFunction(lua, "Add", LuaEntry<Add>);
    SetFunction(lua, "Remove", LuaEntry<Remove>);
    SetFunction(lua, "Clear", LuaEntry<Clear>);
    SetFunction(lua, "Invoke", LuaEntry<Invoke>);
    SetFunction(lua, "__index", LuaEntry<IndexEvent>, 1);
    SetFunction(lua, "__call", LuaEntry<Invoke>);
    SetFunction(lua, "__gc", LuaEntry<CollectEvent>);
    for (const char* field : {"__name", "__metatable"}) {
        lua_pushliteral(lua, "Event");
        lua_setfield(lua, -2, field);
    }
    lua_pushvalue(lua, -1);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &kEventMetatable);
}

EventBox& NewEventBox(lua_State* lua, const Type& type) {
    luaL_checkstack(lua, 10, nullptr);
    auto* made =
        new (lua_newuserdata(lua, sizeof(EventBox))) EventBox{{Box::Tag::Event, &type, nullptr, {}}, {}, nullptr};
    made->box.self = &made->copy;
    PushEventMetatable(lua);
    lua_setmetatable(lua, -2);
    return *made;
}

/// Its upvalues are the Callable and its signature.
int CallHostCallback(lua_State* lua) {
    const Box* box = ToBox(lua, lua_upvalueindex(1));
    if (!box) Engine::Fail("this host callback is no longer usable");
    auto& callable = static_cast<Callable&>(*box->object.counted());
    const auto& signature = *static_cast<const Type*>(lua_touserdata(lua, lua_upvalueindex(2)));
    return CallBack(lua, signature, 1,
                    [&](void* const* arguments, void* result) { callable.Invoke(arguments, result); });
}

} // namespace

void PushEvent(lua_State* lua, const Type& type, EventBase& event, int ownerIndex) {
    EventBox& made = NewEventBox(lua, type);
    made.box.self = &event;
    if (ownerIndex == 0) return;
    made.owner = ToBox(lua, ownerIndex);
    lua_pushvalue(lua, ownerIndex);
    lua_setuservalue(lua, -2);
}

const Box* ToEventBox(lua_State* lua, int index) {
    const Box* box = ToBox(lua, index, Box::Tag::Event);
    if (!box) return nullptr;
    // A script can call the owner's __gc by hand, which lets go of the object or destroys the value in place.
    if (const Box* owner = reinterpret_cast<const EventBox*>(box)->owner; owner && owner->tag != Box::Tag::Instance)
        Engine::Fail("the object that holds this event is no longer usable");
    return box;
}

void PushEventCopy(lua_State* lua, const Type& type, const EventBase& event) {
    NewEventBox(lua, type).copy = event;
}

void PushCallback(lua_State* lua, const Type& type, const CallbackBase& callback) {
    Callable* callable = callback.target().get();
    if (!callable) return lua_pushnil(lua);
    if (const auto* script = dynamic_cast<const ScriptCallable*>(callable))
        return LuaState::Of(lua).Push(lua, script->function());
    PushObject(lua, callable, Reflect::ClassOf<Callable>());
    lua_pushlightuserdata(lua, const_cast<Type*>(&type));
    lua_pushcclosure(lua, LuaEntry<CallHostCallback>, 2);
}

CallbackBase ToCallback(lua_State* lua, int index, const Type& signature) {
    if (lua_isnoneornil(lua, index)) return {};
    if (!lua_isfunction(lua, index)) FailOnMismatch(lua, index, signature);
    return CallbackBase(New<ScriptCallable>(lua, index, signature));
}

} // namespace Engine::Detail
