#pragma once

#include "engine/reflect/TypeOf.h"

#include <atomic>
#include <list>
#include <unordered_map>

/// A hashed map whose entries can also be visited by position: in the order they were added, or of the last sort. A
/// loop by position survives callbacks that add and remove entries. Removing costs time proportional to the size.
/// Held as Ref where scripts share it; a private one may be a plain member.
template <class K, class V> class DESCRIBED_BY_HAND DictionaryExt : public Engine::Counted {
public:
    explicit DictionaryExt(int capacity = 0) {
        m_Map.reserve(std::max(capacity, 0));
        m_Keys->items.reserve(std::max(capacity, 0));
    }
    DictionaryExt(const DictionaryExt&) = delete;
    DictionaryExt& operator=(const DictionaryExt&) = delete;

    /// The keys, live and in order. For reading only.
    const Ref<Engine::List<K>>& mList() const { return m_Keys; }
    int Count() const { return m_Keys->Count(); }
    /// Changes whenever an entry is set, removed or moved, so that a caller may keep what it found until then. No two
    /// dictionaries of a type ever share a version, so a kept one also tells which dictionary it was found in.
    std::uint64_t version() const { return m_Version; }
    bool ContainsKey(const K& key) const { return m_Map.contains(key); }

    /// Null when absent.
    V* Find(const K& key) {
        const auto found = m_Map.find(key);
        return found == m_Map.end() ? nullptr : &found->second;
    }
    const V* Find(const K& key) const { return const_cast<DictionaryExt*>(this)->Find(key); }

    /// A missing key throws.
    const V& Item(const K& key) const {
        const V* value = Find(key);
        if (!value) Engine::Fail("the dictionary has no such key");
        return *value;
    }

    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        value = found ? *found : V();
        return found != nullptr;
    }

    /// A present key keeps its position.
    void Set(const K& key, const V& value) {
        m_Version = NextVersion();
        if (m_Map.insert_or_assign(key, value).second) m_Keys->Add(key);
    }

    /// A present key throws, and nothing changes.
    void Add(const K& key, const V& value) {
        if (ContainsKey(key)) Engine::Fail("the dictionary already has this key");
        Set(key, value);
    }

    bool Remove(const K& key) {
        const auto entry = m_Map.extract(key);
        if (!entry) return false;
        m_Version = NextVersion();
        m_Keys->Remove(entry.key());
        return true;
    }

    bool RemoveAt(int index) { return IsPosition(index) && Remove(GetKey(index)); }

    void Clear() {
        m_Version = NextVersion();
        m_Keys->Clear();
        std::unordered_map<K, V> old;
        if (!m_Map.empty()) old.swap(m_Map);
    }

    /// These three throw for an index outside the list.
    K GetKey(int index) const { return (*m_Keys)[index]; }
    V GetValue(int index) const { return Item((*m_Keys)[index]); }
    V GetValueSafe(int index) const {
        const V* value = Find((*m_Keys)[index]);
        return value ? *value : V();
    }

    bool GetTryKey(int index, K& key) const {
        key = IsPosition(index) ? GetKey(index) : K();
        return IsPosition(index);
    }
    bool GetTryValue(int index, V& value) const {
        value = IsPosition(index) ? GetValue(index) : V();
        return IsPosition(index);
    }

    /// Sorting is stable and changes only the positions. `less` need not be a strict order.
    void Sort() { Sort(std::less<K>()); }
    template <class Less> void Sort(Less less) { Sort(0, Count(), less); }
    template <class Less> void Sort(int index, int count, Less less) {
        std::vector<K>& keys = m_Keys->items;
        const auto first = keys.begin() + Engine::CheckedIndex(index, keys.size() + 1);
        const auto last = first + Engine::CheckedIndex(count, keys.size() - index + 1);
        if (std::is_sorted(first, last, less)) return;
        m_Version = NextVersion();
        std::list<K> sorted(first, last);
        sorted.sort(less);
        std::ranges::move(sorted, first);
    }

    /// Visits pairs of key and value in the map's own order. The loop must not add or remove.
    auto begin() { return m_Map.begin(); }
    auto end() { return m_Map.end(); }
    auto begin() const { return m_Map.begin(); }
    auto end() const { return m_Map.end(); }

private:
    bool IsPosition(int index) const { return index >= 0 && index < Count(); }
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::unordered_map<K, V> m_Map;
    Ref<Engine::List<K>> m_Keys = New<Engine::List<K>>();
    std::uint64_t m_Version = NextVersion();
};

template <class K, class V> struct Engine::Reflect::Description<DictionaryExt<K, V>> {
    using Self = DictionaryExt<K, V>;
    using Common = MapDescription<Self, K, V>;

    static constexpr Member kMembers[] = {HandMember<&Self::mList>("mList", Role::Getter),
                                          HandMember<&Self::Count>("Count", Role::Getter),
                                          HandMember<&Self::ContainsKey>("ContainsKey"),
                                          HandMember<&Self::TryGetValue>("TryGetValue"),
                                          HandMember<&Self::Add>("Add"),
                                          HandMember<&Self::Remove>("Remove"),
                                          HandMember<&Self::RemoveAt>("RemoveAt"),
                                          HandMember<&Self::Clear>("Clear"),
                                          HandMember<&Self::GetKey>("GetKey"),
                                          HandMember<&Self::GetValue>("GetValue"),
                                          HandMember<&Self::GetValueSafe>("GetValueSafe"),
                                          HandMember<&Self::GetTryKey>("GetTryKey"),
                                          HandMember<&Self::GetTryValue>("GetTryValue")};

    static void ForEachByPosition(const void* self, const std::function<void(const void*, const void*)>& visit) {
        const Self& dictionary = At<const Self>(self);
        for (int index = 0; index < dictionary.Count(); ++index) {
            const K key = dictionary.GetKey(index);
            if (const V* value = dictionary.Find(key)) visit(&key, value);
        }
    }
    static constexpr MapAccess kAccess{ForEachByPosition, Common::kAccess.find, Common::kAccess.set};

    static constexpr Type Make() {
        Type type = Common::Start("DictionaryExt", kMembers);
        type.map = &kAccess;
        return type;
    }
};
