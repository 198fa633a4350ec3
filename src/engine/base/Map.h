#pragma once

#include "engine/base/Error.h"
#include "engine/base/Ref.h"

#include <list>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A hashed map that keeps insertion order. Held as Ref<Map<K, V>> where scripts share it; a private one may be a plain
/// member. Entries stay where they are while others come and go.
template <class K, class V> class DESCRIBED_BY_HAND Map : public Counted {
public:
    Map() = default;
    Map(const Map& other) : Counted() { *this = other; }
    Map& operator=(const Map& other) {
        if (this == &other) return *this;
        Clear();
        for (const auto& [key, value] : other) Set(key, value);
        return *this;
    }

    int Count() const { return static_cast<int>(m_Entries.size()); }
    bool ContainsKey(const K& key) const { return m_Index.contains(key); }
    /// Makes room for that many entries, so that adding them does not rehash.
    void Reserve(size_t count) { m_Index.reserve(count); }

    /// Null when absent.
    V* Find(const K& key) {
        const auto found = m_Index.find(key);
        return found == m_Index.end() ? nullptr : &found->second->second;
    }
    const V* Find(const K& key) const { return const_cast<Map*>(this)->Find(key); }

    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }

    /// Adds a default value when absent.
    V& operator[](const K& key) {
        const auto [slot, isNew] = m_Index.try_emplace(key);
        if (isNew) Place(slot, K(key));
        return slot->second->second;
    }

    /// A present key keeps its place in the order.
    void Set(const K& key, const V& value) { (*this)[key] = value; }
    /// The same, moving the key into a new entry rather than copying it.
    HOST_ONLY void SetMoved(K&& key, const V& value) {
        const auto [slot, isNew] = m_Index.try_emplace(key);
        if (isNew) Place(slot, std::move(key));
        slot->second->second = value;
    }

    /// Throws when the key is present.
    void Add(const K& key, const V& value) {
        if (ContainsKey(key)) Fail("the map already has this key");
        Set(key, value);
    }

    bool Remove(const K& key) {
        const auto found = m_Index.find(key);
        if (found == m_Index.end()) return false;
        Entries removed;
        removed.splice(removed.end(), m_Entries, found->second);
        m_Index.erase(found);
        return true;
    }

    void Clear() {
        m_Index.clear();
        Entries().swap(m_Entries);
    }

    /// Snapshots, for loops that call out to scripts.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& entry : m_Entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& entry : m_Entries) values.push_back(entry.second);
        return values;
    }

    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    using Entries = std::list<std::pair<const K, V>>;
    using Index = std::unordered_map<K, typename Entries::iterator>;

    /// Gives a slot just made in the index its entry, at the end of the order; without one, there is no slot.
    void Place(typename Index::iterator slot, K&& key) {
        try {
            slot->second = m_Entries.emplace(m_Entries.end(), std::move(key), V());
        } catch (...) {
            m_Index.erase(slot);
            throw;
        }
    }

    Entries m_Entries;
    Index m_Index;
};

} // namespace Engine
