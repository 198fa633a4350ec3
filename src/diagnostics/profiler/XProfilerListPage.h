#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Behaviour.h"
#include "ui/lists/ListViewCore.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Toggle;
}

/// What the overlay's sortable list pages share: head toggles that choose the sort column, rows filled by index, and
/// the timed refresh, every 6 s by the seconds of the time since the last one while the page's object is active.
class XProfilerListPage : public Engine::Behaviour {
public:
    virtual void Refresh() = 0;

    /// Whether the renderer shows an index that the data has: a list may still bind one that it no longer has.
    HOST_ONLY static bool IsBound(const Ref<XGUI::ListViewCore::ListItemRenderer>& renderer, int count) {
        return renderer && renderer->index() >= 0 && renderer->index() < count;
    }
    /// Sets the text of the item's descendant at the path, if it has one.
    HOST_ONLY static void SetText(const Ref<Engine::Transform>& item, const std::string& path, const std::string& text);
    /// Replaces every listener of the row's toggle by this one; nothing without a toggle.
    HOST_ONLY static void SetRowListener(const Ref<XGUI::ListViewCore::ListItemRenderer>& renderer,
                                         Engine::Callback<void(bool isOn)> listener);

    /// Sorts so that `compare(a, b)` > 0 puts b first (the comparers compare the second item with the first, so every
    /// column is descending). Items that are not `live`, such as records of destroyed objects, compare as no order
    /// can: they follow the sorted live ones, in the order they had.
    template <class Item, class Live, class Compare>
    static void SortLiveFirst(std::vector<Item>& items, Live live, Compare compare) {
        const auto dead = std::stable_partition(items.begin(), items.end(), live);
        std::stable_sort(items.begin(), dead, [&](const Item& a, const Item& b) { return compare(a, b) < 0; });
    }

protected:
    XProfilerListPage() : m_LastTime(Engine::DateTime::now()) {}

    void OnUpdate() override;
    /// Calls `onSortIndex(i)` when the toggle at the i-th path below the page turns on.
    void InitHeadToggles(const std::vector<std::string>& paths,
                         std::function<void(XProfilerListPage&, int)> onSortIndex);

    Engine::DateTime m_LastTime;
};
