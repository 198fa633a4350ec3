/*
 * Keeps the list of living pools that statistics read. Each pool enters itself when constructed
 * and leaves when destroyed, so no pointer here outlives its pool.
 */
#include "core/ObjectPool.h"

#include "engine/base/Log.h"

namespace {

// The list is made on first use, so a static pool can register whatever the order of
// initialisation.
std::vector<PoolInterface*>& AllPools() {
    // Never destroyed: a pool may itself be a static.
    static auto& pools = *new std::vector<PoolInterface*>;
    return pools;
}

int64_t s_LastSerialNumber = 0;

} // namespace

PoolInterface::PoolInterface(const Engine::Type& objectType)
    : m_ObjectType(objectType), m_SerialNumber(++s_LastSerialNumber) {
    AllPools().push_back(this);
}

std::string PoolInterface::fullName() const {
    return "ObjectPool<" + std::string(m_ObjectType.fullName) + ">";
}

PoolInterface::~PoolInterface() {
    std::erase(AllPools(), this);
}

bool PoolInterface::RefusesAsIdle(const Engine::RefBase& element) const {
    // The search starts at the objects given back last. Release asks before running its callback,
    // so a refused object is left untouched.
    if (std::find(m_Stack.rbegin(), m_Stack.rend(), element) == m_Stack.rend()) return false;
    Engine::Log::Error("ObjectPool::Release: the object is already in the pool.");
    return true;
}

std::span<PoolInterface* const> ObjectPoolStatic::s_AllObjectPool() {
    return AllPools();
}

PoolInterface* ObjectPoolStatic::Find(int64_t serialNumber) {
    const auto found = std::ranges::find(AllPools(), serialNumber, &PoolInterface::serialNumber);
    return found == AllPools().end() ? nullptr : *found;
}
