#include "core/ObjectPool.h"

#include "engine/base/Log.h"

namespace {

std::vector<PoolInterface*>& AllPools() {
    // Never destroyed: a pool may itself be a static.
    static auto& pools = *new std::vector<PoolInterface*>;
    return pools;
}

} // namespace

PoolInterface::PoolInterface(const Engine::Type& objectType) : m_ObjectType(objectType) {
    AllPools().push_back(this);
}

PoolInterface::~PoolInterface() {
    std::erase(AllPools(), this);
}

bool PoolInterface::RefusesAsIdle(const Engine::RefBase& element) const {
    if (std::find(m_Stack.rbegin(), m_Stack.rend(), element) == m_Stack.rend()) return false;
    Engine::Log::Error("ObjectPool::Release: the object is already in the pool.");
    return true;
}

std::span<PoolInterface* const> ObjectPoolStatic::s_AllObjectPool() {
    return AllPools();
}
