#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A facility's list of components, in the order they joined, that may change while it is walked. It does not own
/// them: add in OnEnable and remove in OnDisable. Adding and removing take constant time and are harmless twice.
template <class T> class Registry {
public:
    void Add(T* item) {
        if (m_Walks == 0 && m_Slots.size() > 2 * m_Indices.size()) Compact();
        if (m_Indices.try_emplace(item, m_Slots.size()).second) m_Slots.push_back(item);
    }

    void Remove(const T* item) {
        const auto found = m_Indices.find(item);
        if (found == m_Indices.end()) return;
        m_Slots[found->second] = nullptr;
        m_Indices.erase(found);
    }

    bool Contains(const T* item) const { return m_Indices.contains(item); }
    std::size_t size() const { return m_Indices.size(); }
    bool empty() const { return m_Indices.empty(); }

    /// Calls `visit(T&)` for each item, which is kept in memory meanwhile. Items removed during the walk are skipped,
    /// and items added during it wait for the next one.
    template <class Visit> void ForEach(Visit&& visit) {
        ForEachWhere([](const T&) { return true; }, visit);
    }

    /// The same for the items that pass `test(const T&)`, which changes nothing. An item that fails it is not held,
    /// which spares a walk over many idle items a write to each.
    template <class Test, class Visit> void ForEachWhere(Test&& test, Visit&& visit) {
        ForEachUnheld([&](T& item) {
            if (!test(item)) return;
            const Ref<T> held = &item;
            visit(item);
        });
    }

    /// The same for a visit that reaches no script and destroys nothing, so that nothing need keep the items alive: it
    /// leaves their counts alone, which often lie in a cache line that the visit does not read otherwise.
    template <class Visit> void ForEachUnheld(Visit&& visit) {
        if (m_Walks == 0 && m_Slots.size() != m_Indices.size()) Compact();
        const Walk walk(m_Walks);
        for (std::size_t i = 0, count = m_Slots.size(); i < count; ++i) {
            if (T* item = m_Slots[i]) visit(*item);
        }
    }

private:
    struct Walk {
        explicit Walk(int& walks) : walks(++walks) {}
        ~Walk() { --walks; }
        int& walks;
    };

    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_Slots.size(); ++i) {
            if (!m_Slots[i]) continue;
            if (kept != i) {
                m_Slots[kept] = m_Slots[i];
                m_Indices[m_Slots[kept]] = kept;
            }
            ++kept;
        }
        m_Slots.resize(kept);
    }

    std::vector<T*> m_Slots;
    std::unordered_map<const T*, std::size_t> m_Indices;
    int m_Walks = 0;
};

} // namespace Engine
