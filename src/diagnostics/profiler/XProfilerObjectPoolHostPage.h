#pragma once

#include "diagnostics/profiler/XProfilerListPage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace XGUI {
class XListView;
}

/// Every object pool of the host with its active and held counts, and, for the pool whose row is turned on, the
/// elements that it holds, most recently returned first. Rows name their pool by its serial number, so a pool that is
/// gone since shows nothing.
class XProfilerObjectPoolHostPage : public XProfilerListPage {
public:
    void InitHeadButtons();
    void Refresh() override;
    void OnAllPoolRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    void OnAllObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    /// Fills the element list from a pool's held elements, given back last at the end.
    HOST_ONLY void RefreshPoolObjectList(std::span<const Engine::RefBase> collection);

private:
    void OnStart() override;
    int OnSortAllPool(int64_t x, int64_t y) const;

    std::vector<int64_t> m_AllPoolDataList;
    std::optional<std::vector<Engine::RefBase>> m_ObjectListDatas;
    Ref<XGUI::XListView> m_AllObjectPoolList;
    Ref<XGUI::XListView> m_PoolObjectList;
    /// 0 by pool name, 1 by element type, 2 by held count.
    int m_AllObjectPoolSortIdx = 0;
};
