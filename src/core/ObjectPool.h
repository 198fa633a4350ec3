#pragma once

// Pools of counted objects that are reused instead of made anew. Main thread only.

#include "engine/reflect/TypeOf.h"
#include "engine/scene/Frame.h"

/// A pool, as statistics see it.
class HOST_ONLY PoolInterface {
public:
    PoolInterface(const PoolInterface&) = delete;
    PoolInterface& operator=(const PoolInterface&) = delete;

    /// How many objects the pool has made.
    int countAll() const { return m_CountAll; }
    int totalCount() const { return m_CountAll; }
    int countActive() const { return m_CountAll - countInactive(); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    const Engine::Type& objectType() const { return m_ObjectType; }
    /// Given at registration and never used again, so that a list can name a pool that may be gone since.
    int64_t serialNumber() const { return m_SerialNumber; }
    /// "ObjectPool", and "ObjectPool<" + the element type's full name + ">".
    std::string shortName() const { return "ObjectPool"; }
    std::string fullName() const;
    /// The element type's name and full name.
    std::string elementName() const { return m_ObjectType.name; }
    std::string elementFullName() const { return m_ObjectType.fullName; }
    /// The idle objects, the one given back last at the end.
    std::span<const Engine::RefBase> collection() const { return m_Stack; }

    /// Forgets the idle objects, which count as active from then on.
    void ClearAll() { std::vector<Engine::RefBase>().swap(m_Stack); }

protected:
    explicit PoolInterface(const Engine::Type& objectType);
    ~PoolInterface();

    /// Logs the mistake when the object is already idle: two takers must never share one.
    bool RefusesAsIdle(const Engine::RefBase& element) const;

    std::vector<Engine::RefBase> m_Stack;
    int m_CountAll = 0;

private:
    const Engine::Type& m_ObjectType;
    int64_t m_SerialNumber;
};

struct HOST_ONLY ObjectPoolStatic {
    /// Every pool that exists, oldest first.
    static std::span<PoolInterface* const> s_AllObjectPool();
    /// The pool of that serial number; null once it is gone.
    static PoolInterface* Find(int64_t serialNumber);
};

template <class T> class ObjectPool : public PoolInterface {
public:
    using Action = void (*)(T& element);

    /// `onRelease` runs before the object is stored.
    explicit ObjectPool(Action onGet = nullptr, Action onRelease = nullptr)
        : PoolInterface(Engine::Reflect::TypeOf<T>()), m_ActionOnGet(onGet), m_ActionOnRelease(onRelease) {}

    /// The object given back last, as it was left, or a new one.
    Ref<T> Get() {
        Ref<T> element;
        if (m_Stack.empty()) {
            element = New<T>();
            ++m_CountAll;
        } else {
            element = static_cast<T*>(m_Stack.back().counted());
            m_Stack.pop_back();
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    void Release(Ref<T> element) {
        T& object = *element;
        if (RefusesAsIdle(element)) return;
        if (m_ActionOnRelease) m_ActionOnRelease(object);
        m_Stack.push_back(std::move(element));
    }

private:
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

/// One shared pool for each type. Its objects keep their contents: the taker resets what it needs.
template <class T> class Pool {
public:
    static Ref<T> Get() { return s_ObjectPool->Get(); }
    static void Release(Ref<T> element) { s_ObjectPool->Release(std::move(element)); }

private:
    static inline Engine::GameStatic<ObjectPool<T>> s_ObjectPool;
};

/// One shared pool for each kind of container, which is emptied when it is given back.
template <class Container> class ContainerPool {
public:
    static Ref<Container> Get() { return s_Pool->Get(); }
    static void Release(Ref<Container> container) { s_Pool->Release(std::move(container)); }

private:
    struct Emptying : ObjectPool<Container> {
        Emptying() : ObjectPool<Container>(nullptr, [](Container& container) { container.Clear(); }) {}
    };

    static inline Engine::GameStatic<Emptying> s_Pool;
};

template <class T> using ListPool = ContainerPool<Engine::List<T>>;
template <class K, class V> using DictionaryPool = ContainerPool<Engine::Map<K, V>>;
