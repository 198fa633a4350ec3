#pragma once

// Callback holds one function, which may return a result; Event is a list of them. Either takes a function, a lambda,
// `{this, &Class::Method}` or, from a script, a Lua function. Main thread only.

#include "engine/base/Ref.h"

#include <memory>
#include <vector>

namespace Engine {

/// Something to call, with its signature erased so that script functions fit too.
class HOST_ONLY Callable : public Counted {
public:
    /// `arguments` point at the values; `result` at a value to assign to, or at nothing for void.
    virtual void Invoke(void* const* arguments, void* result) = 0;
    /// Whether removing `other` from an event removes this.
    virtual bool IsSame(const Callable& other) const { return this == &other; }
};

/// A Callback without its signature.
class HOST_ONLY CallbackBase {
public:
    constexpr CallbackBase() = default;
    explicit CallbackBase(Ref<Callable> target) : m_Target(std::move(target)) {}

    explicit operator bool() const { return !m_Target.IsEmpty(); }
    const Ref<Callable>& target() const { return m_Target; }
    bool operator==(const CallbackBase& other) const;

private:
    Ref<Callable> m_Target;
};

namespace Detail {

template <class T> void* Erase(T& value) {
    return const_cast<void*>(static_cast<const void*>(std::addressof(value)));
}

template <class Object, class Method> struct BoundMethod {
    RefBase owner;
    Object* object;
    Method method;

    template <class... Args> decltype(auto) operator()(Args&... arguments) const {
        return (object->*method)(arguments...);
    }
    bool operator==(const BoundMethod&) const = default;
};

template <class Function, class Result, class... Args> class HostCallable final : public Callable {
public:
    explicit HostCallable(Function function) : m_Function(std::move(function)) {}

    void Invoke(void* const* arguments, void* result) override {
        Call(arguments, result, std::index_sequence_for<Args...>());
    }

    bool IsSame(const Callable& other) const override {
        if constexpr (std::equality_comparable<Function>)
            return typeid(other) == typeid(*this) && static_cast<const HostCallable&>(other).m_Function == m_Function;
        else
            return this == &other;
    }

private:
    template <size_t... I>
    void Call([[maybe_unused]] void* const* arguments, [[maybe_unused]] void* result, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<Result>)
            m_Function(*static_cast<std::remove_reference_t<Args>*>(arguments[I])...);
        else
            *static_cast<Result*>(result) = m_Function(*static_cast<std::remove_reference_t<Args>*>(arguments[I])...);
    }

    Function m_Function;
};

} // namespace Detail

template <class Signature> class Callback;

/// Two callbacks are equal when they are copies, the same function, or the same method of the same object.
template <class Result, class... Args> class Callback<Result(Args...)> : public CallbackBase {
public:
    constexpr Callback() = default;
    constexpr Callback(std::nullptr_t) {}

    /// A lambda must hold a Ref or WeakRef to what it uses, never a bare `this`.
    template <class Function,
              std::enable_if_t<
                  !std::is_same_v<Function, Callback> && std::is_invocable_r_v<Result, Function&, Args&...>, int> = 0>
    Callback(Function function)
        : CallbackBase(New<Detail::HostCallable<Function, Result, Args...>>(std::move(function))) {}

    /// A method of a counted object, which the callback keeps alive.
    template <class Owner, class Class, class Method>
    Callback(Owner* owner, Method Class::*method) : Callback(owner, static_cast<Class*>(owner), method) {}
    template <class Owner, class Class, class Method>
    Callback(const Ref<Owner>& owner, Method Class::*method) : Callback(&*owner, method) {}

    /// A method of a collaborator that lives inside `owner`.
    template <class Class, class Method>
    Callback(Counted* owner, Class* collaborator, Method Class::*method)
        : Callback(Detail::BoundMethod<Class, Method Class::*>{RefBase(owner), collaborator, method}) {}

    /// An empty callback does nothing and gives the default result. It may be reassigned while it runs.
    Result operator()(Args... arguments) const {
        const Ref<Callable> callable = target();
        void* const pointers[] = {Detail::Erase(arguments)..., nullptr};
        if constexpr (std::is_void_v<Result>) {
            if (callable) callable->Invoke(pointers, nullptr);
        } else {
            Result result{};
            if (callable) callable->Invoke(pointers, &result);
            return result;
        }
    }
};

/// An Event without its signature.
class HOST_ONLY EventBase {
public:
    /// Whether anything listens.
    explicit operator bool() const { return !m_Listeners.IsEmpty(); }
    int Count() const;
    void Clear() { m_Listeners.Reset(); }

    void AddErased(const CallbackBase& listener);
    void RemoveErased(const CallbackBase& listener);
    bool ContainsErased(const CallbackBase& listener) const;
    void RaiseErased(void* const* arguments) const;
    /// A snapshot, in the order added.
    std::vector<CallbackBase> ListenersErased() const;

private:
    struct Listeners : Counted {
        std::vector<CallbackBase> items;
    };

    std::vector<CallbackBase>& Unshared();

    /// Shared with copies and with raises under way, and therefore copied before a change; empty when none listen.
    Ref<Listeners> m_Listeners;
};

template <class Signature> class Event;

/// Listeners run in the order added, over a snapshot. One that throws ends the raise, and the failure reaches the
/// caller.
template <class... Args> class Event<void(Args...)> : public EventBase {
public:
    using Listener = Callback<void(Args...)>;

    /// Replaces all listeners by this one, or by none.
    Event& operator=(Listener listener) {
        Clear();
        AddErased(listener);
        return *this;
    }

    /// An empty listener is ignored; one added twice runs twice.
    void Add(const Listener& listener) { AddErased(listener); }
    /// Removes the last listener that equals this one.
    void Remove(const Listener& listener) { RemoveErased(listener); }
    bool Contains(const Listener& listener) const { return ContainsErased(listener); }

    template <class Owner, class Method> void Add(const Owner& owner, Method method) { Add(Listener(owner, method)); }
    template <class Owner, class Method> void Remove(const Owner& owner, Method method) {
        Remove(Listener(owner, method));
    }

    void operator()(Args... arguments) const {
        if (!*this) return;
        void* const pointers[] = {Detail::Erase(arguments)..., nullptr};
        RaiseErased(pointers);
    }
};

} // namespace Engine
