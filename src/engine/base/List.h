#pragma once

#include "engine/base/Error.h"
#include "engine/base/Ref.h"

#include <algorithm>
#include <vector>

namespace Engine {

/// A sequence that the host shares with scripts, held as Ref<List<T>>. Indices start at 0 and are checked.
template <class T> class DESCRIBED_BY_HAND List : public Counted {
public:
    List() = default;
    explicit List(std::vector<T> initial) : items(std::move(initial)) {}

    /// For the host. A loop that calls out to scripts walks it by index.
    std::vector<T> items;

    int Count() const { return static_cast<int>(items.size()); }
    decltype(auto) operator[](int index) { return items[CheckedIndex(index, items.size())]; }
    decltype(auto) operator[](int index) const { return items[CheckedIndex(index, items.size())]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    void Add(const T& item) { items.push_back(item); }
    void Insert(int index, const T& item) { items.insert(items.begin() + CheckedIndex(index, items.size() + 1), item); }
    void RemoveAt(int index) { items.erase(items.begin() + CheckedIndex(index, items.size())); }
    void Clear() { items.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    std::vector<T> ToArray() const { return items; }

    /// Removes the first equal item.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    /// -1 when absent.
    int IndexOf(const T& item) const {
        if constexpr (std::equality_comparable<T>) {
            const auto found = std::find(items.begin(), items.end(), item);
            return found == items.end() ? -1 : static_cast<int>(found - items.begin());
        } else {
            Fail("the items of this list cannot be compared");
        }
    }
};

} // namespace Engine
