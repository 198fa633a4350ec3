#pragma once

#include "diagnostics/profiler/XProfilerListPage.h"

#include <array>

namespace Engine {
class LuaTable;
}
namespace XGUI {
class XListView;
}

/// The objects that a memory snapshot of the script runtime finds (the rows of `perf.snapshot()`): name, size, the
/// kind of root through which it was found, address and where it is referenced. A snapshot is taken when the page
/// starts and each time it is shown again, never by the clock; a head toggle sorts the rows that it has.
class XProfilerLuaMemoryPage : public XProfilerListPage {
public:
    /// Indexed by a row's type minus 1.
    const std::array<std::string, 4> TYPE_NAME{"GLOBAL", "REGISTRY", "UPVALUE", "LOCAL"};

    void InitHeadButtons();
    /// Takes a snapshot. Without the script host or its runtime, or when the snapshot gives nothing or fails, the list
    /// keeps its rows; a failure is logged.
    void Refresh() override;
    void OnRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    /// Sorts the rows by the chosen column and draws them again, without a new snapshot.
    void UpdateSort();
    /// The used_in text as shown: without the loose scripts' folder, and of a text over 1,000 characters only the
    /// first 100 (UTF-16 units, never half of a pair).
    static std::string ShortenUsedIn(const std::string& usedIn, const std::string& scriptFolder);

private:
    void OnStart() override;
    void OnEnable() override;
    /// No timed refresh: the rows change only with a new snapshot.
    void OnUpdate() override {}
    int OnSort(const Ref<Engine::LuaTable>& x, const Ref<Engine::LuaTable>& y) const;

    Ref<XGUI::XListView> m_List;
    std::vector<Ref<Engine::LuaTable>> m_ListDatas;
    /// 0 by name, 1 by size, 2 by type; 3 and 4 by name too.
    int m_SortIdx = 0;
    bool m_Started = false;
};
