#pragma once

#include "ui/lists/ListViewCore.h"

namespace XGUI {

/// The virtualised list and grid of the interface: a row, a column, a grid with a fixed number of columns or rows, or
/// a custom layout in which the content's layout group or its child slots place the items.
class XListView : public ListViewCore {
public:
    /// The budget that a view whose own is 0 takes when it is created; list views have one of their own.
    static inline int GloablFrameCreateCount = 0;

protected:
    int GlobalFrameCreateBudget() const override { return GloablFrameCreateCount; }
    std::vector<int>& SortKeys() override { return s_TempSortKeys; }

private:
    static inline std::vector<int> s_TempSortKeys;
};

} // namespace XGUI
