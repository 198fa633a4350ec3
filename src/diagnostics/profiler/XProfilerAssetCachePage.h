#pragma once

#include "assets/AssetCache.h"
#include "diagnostics/profiler/XProfilerListPage.h"

#include <utility>

namespace XGUI {
class XListView;
}

/// Every raw asset that the asset cache holds, and every copy that it has handed out. Records of objects destroyed
/// since still show in the raw list, and leave their instance row as it was.
class XProfilerAssetCachePage : public XProfilerListPage {
public:
    void InitHeadButtons();
    void Refresh() override;
    void RawObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    void OnInstanceObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);

private:
    using RawEntry = std::pair<std::string, Ref<AssetManagement::AssetCache::RawObjectInfo>>;
    using InstanceEntry = std::pair<int, Ref<AssetManagement::AssetCache::InstanceObjectInfo>>;

    void OnStart() override;
    int OnSortRawObject(const RawEntry& x, const RawEntry& y) const;
    int OnSortInstanceObject(const InstanceEntry& x, const InstanceEntry& y) const;

    Ref<XGUI::XListView> m_RawObjectList;
    Ref<XGUI::XListView> m_InstanceObjectList;
    std::vector<RawEntry> m_RawObjectListDatas;
    std::vector<InstanceEntry> m_InstanceObjectListDatas;
    /// 0 by name, 1 by reference count, 2 by type, 3 by owner.
    int m_RawObjectSortIdx = 0;
    /// 0 by name, 1 by id.
    int m_InstanceObjectSortIdx = 0;
};
