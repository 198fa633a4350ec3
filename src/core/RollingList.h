#pragma once

#include "engine/reflect/TypeOf.h"

#include <algorithm>
#include <vector>

/// A list that scripts share, as `List` is, for items that are added at the end and removed from the front, as a log
/// keeps its last messages. Both take constant time: the items lie in a ring of slots that grows by doubling, so a list
/// that keeps its length allocates nothing once it has reached it, and one that fills its ring rolls round without
/// moving an item. Removing elsewhere moves the items before that place, inserting moves those after it. Scripts see
/// the members of `List` and `MoveFirstToEnd`. Indices start at 0 and are checked.
template <class T> class DESCRIBED_BY_HAND RollingList : public Engine::Counted {
public:
    int Count() const { return m_Count; }
    /// How many items fit before the ring grows.
    int Capacity() const { return int(m_Slots.size()); }
    T& operator[](int index) { return Slot(Engine::CheckedIndex(index, m_Count)); }
    /// The item at index 0.
    T& First() {
        Engine::CheckedIndex(0, m_Count);
        return m_Slots.data()[m_First];
    }
    const T& operator[](int index) const { return const_cast<RollingList&>(*this)[index]; }

    void Add(const T& item) {
        if (m_Count < int(m_Slots.size())) {
            Slot(m_Count++) = item;
            return;
        }
        T added = item; // It may be one of the items, which growing moves.
        Grow(std::max<size_t>(m_Slots.size() * 2, 8));
        Slot(m_Count++) = std::move(added);
    }
    /// Moves the first item to the end, as removing it and adding it again would.
    void MoveFirstToEnd() {
        Engine::CheckedIndex(0, m_Count);
        // In a full ring the first slot is also the one after the last.
        if (m_Count < int(m_Slots.size())) Slot(m_Count) = std::move(m_Slots.data()[m_First]);
        StepFirst();
    }
    /// Makes room for that many items at once, for a list that will keep that length.
    void Reserve(int count) {
        if (count > int(m_Slots.size())) Grow(size_t(count));
    }
    void Insert(int index, const T& item) {
        Engine::CheckedIndex(index, m_Count + 1);
        Add(item);
        for (int at = m_Count - 1; at > index; --at) std::swap(Slot(at), Slot(at - 1));
    }
    void RemoveAt(int index) {
        if (Engine::CheckedIndex(index, m_Count) > 0) MoveToFront(index);
        // The freed slot keeps nothing alive, and the item goes only once the list is whole again.
        [[maybe_unused]] const T removed = std::move(m_Slots[m_First]);
        StepFirst();
        --m_Count;
    }
    void Clear() {
        for (int at = 0; at < m_Count; ++at) Slot(at) = T();
        m_First = 0;
        m_Count = 0;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    std::vector<T> ToArray() const {
        std::vector<T> items;
        items.reserve(m_Count);
        for (int at = 0; at < m_Count; ++at) items.push_back(Slot(at));
        return items;
    }

    /// Removes the first equal item.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    /// -1 when absent.
    int IndexOf(const T& item) const {
        for (int at = 0; at < m_Count; ++at)
            if (Slot(at) == item) return at;
        return -1;
    }

    /// For scripts that set the length: new items are default ones.
    void Resize(int count) {
        while (m_Count > std::max(count, 0)) Slot(--m_Count) = T();
        while (m_Count < count) Add(T());
    }

private:
    /// The slot of the item at that index, which may be the count.
    T& Slot(int index) {
        const size_t at = m_First + size_t(index);
        // The callers have checked the index, so the slot is there.
        return m_Slots.data()[at < m_Slots.size() ? at : at - m_Slots.size()];
    }
    const T& Slot(int index) const { return const_cast<RollingList&>(*this).Slot(index); }

    /// Moves the item at that index to the front, and those before it one place back.
    void MoveToFront(int index) {
        for (int at = index; at > 0; --at) std::swap(Slot(at), Slot(at - 1));
    }

    void StepFirst() {
        if (++m_First == m_Slots.size()) m_First = 0;
    }

    /// Makes the ring that size, with the first item in the first slot.
    void Grow(size_t size) {
        std::vector<T> slots(size);
        for (int at = 0; at < m_Count; ++at) slots[at] = std::move(Slot(at));
        m_Slots = std::move(slots);
        m_First = 0;
    }

    /// The items are the `m_Count` slots from `m_First` on, going round; the other slots hold nothing.
    std::vector<T> m_Slots;
    size_t m_First = 0;
    int m_Count = 0;
};

template <class T> struct Engine::Reflect::Description<RollingList<T>> {
    using Self = RollingList<T>;
    static constexpr SequenceAccess kAccess{
        [](const void* self) { return size_t(At<Self>(self).Count()); },
        [](const void* self, size_t index, void* value) { At<T>(value) = At<Self>(self)[int(index)]; },
        [](void* self, size_t index, const void* value) { At<Self>(self)[int(index)] = At<const T>(value); },
        [](void* self, size_t size) {
            At<Self>(self).Resize(int(size));
            return size_t(At<Self>(self).Count()) == size;
        }};
    static constexpr auto kMembers = ListMembers<Self>(HandMember<&Self::MoveFirstToEnd>("MoveFirstToEnd"));

    static constexpr Type Make() {
        Type type = CountedType<Self>("List");
        type.element = &TypeOf<T>();
        type.sequence = &kAccess;
        type.members = kMembers;
        type.letGo = [](void* self) {
            Self& list = At<Self>(self);
            for (int index = 0; index < list.Count(); ++index) LetGoOf(list[index]);
        };
        return type;
    }
};
