#pragma once

#include "assets/SceneObjectPool.h"
#include "diagnostics/profiler/XProfilerListPage.h"

#include <optional>
#include <utility>

namespace XGUI {
class XListView;
}

/// Every named scene-object pool with its number of keys, and, for the pool whose row is turned on, its keys with the
/// number of idle objects of each, read again whenever a row is drawn. Showing the page makes the pool manager.
class XProfilerObjectPoolGOPPage : public XProfilerListPage {
public:
    void InitHeadButtons();
    /// Nothing while the engine shuts down or once the pool manager is gone.
    void Refresh() override;
    void OnAllPoolRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    void OnAllObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    /// Fills the key list from one pool; the clock does not refresh it.
    void RefreshPoolTypeList(const std::string& name, const Ref<SceneObjectPool>& pool);

private:
    using PoolEntry = std::pair<std::string, Ref<SceneObjectPool>>;
    using KeyEntry = std::pair<std::string, Ref<SceneObjectPool::Queue>>;

    void OnStart() override;
    int OnSortAllPool(const PoolEntry& x, const PoolEntry& y) const;

    std::vector<PoolEntry> m_AllPoolDataList;
    std::optional<std::vector<KeyEntry>> m_ObjectTypeListDatas;
    Ref<XGUI::XListView> m_AllObjectPoolList;
    Ref<XGUI::XListView> m_PoolObjectTypeList;
    /// 0 by pool name, 1 by key count.
    int m_AllObjectPoolSortIdx = 0;
};
