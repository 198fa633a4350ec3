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
namespace XGUI {
class XListView;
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

    /// Gives the list so many rows and draws them all again.
    HOST_ONLY static void ShowRows(const Ref<XGUI::XListView>& list, int count);
    /// -1, 0 or 1 as a is less than, equal to or greater than b.
    template <class T> static int Compare(const T& a, const T& b) { return a < b ? -1 : b < a ? 1 : 0; }

    /// Sorts so that `compare(a, b)` > 0 puts b first (the comparers compare the second item with the first, so every
    /// column is descending). Items that are not `live`, such as records of destroyed objects, compare as no order
    /// can: they follow the sorted live ones, in the order they had.
    template <class Item, class Live, class Order>
    static void SortLiveFirst(std::vector<Item>& items, Live live, Order compare) {
        const auto dead = std::stable_partition(items.begin(), items.end(), live);
        std::stable_sort(items.begin(), dead, [&](const Item& a, const Item& b) { return compare(a, b) < 0; });
    }

protected:
    XProfilerListPage() : m_LastTime(Engine::DateTime::now()) {}

    void OnUpdate() override;

    /// The list at the path below the page, with the handler that fills its rows; none when there is no such list.
    template <class Page>
    Ref<XGUI::XListView> FindList(const std::string& path,
                                  void (Page::*fill)(Ref<XGUI::ListViewCore::ListItemRenderer>)) {
        const Ref<XGUI::XListView> list = FindListAt(path);
        if (list) OnUpdateRenderer(list).Add(static_cast<Page*>(this), fill);
        return list;
    }
    /// When the toggle at the i-th path below the page turns on, the sort index becomes i and `apply` runs.
    template <class Page>
    void InitHeadToggles(const std::vector<std::string>& paths, int Page::*sortIndex, void (Page::*apply)()) {
        InitHeadToggles(paths, [sortIndex, apply](XProfilerListPage& page, int index) {
            auto& self = static_cast<Page&>(page);
            self.*sortIndex = index;
            (self.*apply)();
        });
    }

    Engine::DateTime m_LastTime;

private:
    Ref<XGUI::XListView> FindListAt(const std::string& path) const;
    static XGUI::ListViewCore::ListEvent& OnUpdateRenderer(const Ref<XGUI::XListView>& list);
    void InitHeadToggles(const std::vector<std::string>& paths,
                         std::function<void(XProfilerListPage&, int)> onSortIndex);
};
