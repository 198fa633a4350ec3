#pragma once

// Counted references, for the main thread only. Whatever scripts, routines or callbacks can hold derives from Counted,
// is made by New and is held by Ref; back-pointers are WeakRef. Both work with an incomplete T until dereferenced.

#include "engine/base/Markers.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

class Counted;

namespace Detail {

struct WeakLink {
    Counted* target;
    int32_t holders;
};

template <class T> struct Tag {};
[[noreturn]] void FailOnNone(const std::type_info& tag);

/// T is a subclass of Counted, or an interface that some subclass implements.
template <class T> T* FromCounted(Counted* object) {
    static_assert(sizeof(T) > 0, "include the class's header");
    if constexpr (std::is_base_of_v<Counted, T>)
        return static_cast<T*>(object);
    else
        return dynamic_cast<T*>(object);
}

template <class T> Counted* ToCounted(T* object) {
    if constexpr (std::is_base_of_v<Counted, T>)
        return const_cast<std::remove_const_t<T>*>(object);
    else
        return dynamic_cast<Counted*>(const_cast<std::remove_const_t<T>*>(object));
}

} // namespace Detail

/// The base of every counted object. It is born with the count of 1 that New takes over, so a constructor may hand out
/// references to `this`.
class HOST_ONLY Counted {
public:
    Counted();
    Counted(const Counted&) : Counted() {}
    Counted& operator=(const Counted&) { return *this; }
    virtual ~Counted();

    /// Whether the object was destroyed in the engine's sense; references to it then test as false.
    bool IsDestroyed() const { return m_Destroyed; }
    /// Whether this is a handle on something inside the script runtime.
    virtual bool IsScriptValue() const { return false; }
    int ReferenceCount() const { return m_References; }
    /// How many counted objects exist.
    static int64_t LiveCount();
    /// How many objects have been destroyed so far. While it stands still, a reference that tested as true still does,
    /// so code that tests the same references every frame may keep the answer rather than read their objects.
    static uint64_t destructions();

protected:
    void MarkDestroyed();

private:
    friend class RefBase;
    friend class WeakRefBase;

    void Delete();

    Detail::WeakLink* m_WeakLink = nullptr;
    int32_t m_References = 1;
    bool m_Destroyed = false;
};

/// A Ref without its type: what all of them are in memory.
class HOST_ONLY RefBase {
public:
    constexpr RefBase() = default;
    explicit RefBase(Counted* object) : m_Object(object) {
        if (m_Object) ++m_Object->m_References;
    }
    RefBase(const RefBase& other) : RefBase(other.m_Object) {}
    RefBase(RefBase&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    RefBase& operator=(RefBase other) noexcept {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    ~RefBase() {
        if (m_Object && --m_Object->m_References == 0) m_Object->Delete();
    }

    /// False when empty or when the object was destroyed.
    explicit operator bool() const { return m_Object && !m_Object->IsDestroyed(); }
    /// True only when it refers to nothing at all, as is `== nullptr`.
    bool IsEmpty() const { return !m_Object; }
    Counted* counted() const { return m_Object; }
    void Reset() { *this = RefBase(); }

    friend bool operator==(const RefBase& a, const RefBase& b) { return a.m_Object == b.m_Object; }
    friend bool operator==(const RefBase& a, std::nullptr_t) { return !a.m_Object; }
    template <class U> friend bool operator==(const RefBase& a, U* b) { return a.m_Object == Detail::ToCounted(b); }

protected:
    Counted* m_Object = nullptr;
};

template <class T> class Ref : public RefBase {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(Detail::ToCounted(object)) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(Ref<U> other) : RefBase(std::move(other)) {}

    /// The object, destroyed or not; null when empty.
    T* get() const { return Detail::FromCounted<T>(m_Object); }
    /// Throws when empty.
    T* operator->() const {
        if (!m_Object) [[unlikely]]
            Detail::FailOnNone(typeid(Detail::Tag<T>));
        return get();
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a U; empty when it is none.
    template <class U> Ref<U> As() const { return dynamic_cast<U*>(m_Object); }

private:
    template <class U, class... Args> friend Ref<U> New(Args&&...);
};

template <class T, class... Args> Ref<T> New(Args&&... arguments) {
    Ref<T> result;
    result.m_Object = new T(std::forward<Args>(arguments)...);
    return result;
}

/// A WeakRef without its type.
class HOST_ONLY WeakRefBase {
public:
    constexpr WeakRefBase() = default;
    explicit WeakRefBase(Counted* object);
    WeakRefBase(const WeakRefBase& other) : WeakRefBase(other.counted()) {}
    WeakRefBase(WeakRefBase&& other) noexcept : m_Link(std::exchange(other.m_Link, nullptr)) {}
    WeakRefBase& operator=(WeakRefBase other) noexcept {
        std::swap(m_Link, other.m_Link);
        return *this;
    }
    ~WeakRefBase();

    /// False when empty, or when the object is gone or destroyed.
    explicit operator bool() const { return counted() && !counted()->IsDestroyed(); }
    Counted* counted() const { return m_Link ? m_Link->target : nullptr; }
    void Reset() { *this = WeakRefBase(); }

    friend bool operator==(const WeakRefBase& a, const WeakRefBase& b) { return a.counted() == b.counted(); }
    friend bool operator==(const WeakRefBase& a, const RefBase& b) { return a.counted() == b.counted(); }

private:
    Detail::WeakLink* m_Link = nullptr;
};

template <class T> class WeakRef : public WeakRefBase {
public:
    constexpr WeakRef() = default;
    constexpr WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : WeakRefBase(Detail::ToCounted(object)) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    WeakRef(const Ref<U>& object) : WeakRefBase(object.counted()) {}

    T* get() const { return Detail::FromCounted<T>(counted()); }
    /// Empty when the object is gone.
    Ref<T> Lock() const { return get(); }
    /// Holds the object for the length of the expression; throws when it is gone.
    Ref<T> operator->() const { return Lock(); }
};

} // namespace Engine

template <class T> struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<void*>()(ref.counted()); }
};

// The ownership vocabulary is used on every page of the client.
using Engine::New;
using Engine::Ref;
using Engine::WeakRef;
