#pragma once

#include "ui/lists/ListViewCore.h"

namespace XGUI {

/// A list whose shown items bend along an arc, like the rim of a wheel: in a column each item is pushed sideways, in a
/// row up or down, the more the further it lies on screen from the viewport's centre line. Grids and custom layouts
/// get no arc. The content is as wide (or high) as the viewport, keeps its size with no items, and with unrestricted
/// scrolling stays between half a viewport above its top and half a viewport below its end.
class XAnnulusListView : public ListViewCore {
public:
    /// The budget that a view whose own is 0 takes when it is created; ring list views have one of their own.
    static inline int GloablFrameCreateCount = 0;
    /// The largest push, as a part of the viewport's size across the list, per unit of screen distance from the
    /// centre line relative to the centre line's own distance from the screen's edge.
    float radianRate = 1;

    /// Bends the shown items; runs after every layout update and for each new item.
    void UpdateItemsAnnulusOffset();

protected:
    int GlobalFrameCreateBudget() const override { return GloablFrameCreateCount; }
    std::vector<int>& SortKeys() override { return s_TempSortKeys; }
    void AfterItemsUpdated() override { UpdateItemsAnnulusOffset(); }
    void AfterItemCreated() override { UpdateItemsAnnulusOffset(); }
    void AfterDataUpdateComplete() override { UpdateItemsAnnulusOffset(); }
    bool LockContentPos() override;
    void CalculateContentSize() override;

private:
    void CalculateItemsAnnulusOffset(int direction);

    static inline std::vector<int> s_TempSortKeys;
};

} // namespace XGUI
