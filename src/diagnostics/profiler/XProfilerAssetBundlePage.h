#pragma once

#include "diagnostics/profiler/XProfilerListPage.h"

#include <utility>

namespace AssetManagement {
class XAssetBundle;
}
namespace XGUI {
class XListView;
}

/// Every loaded bundle, with its reference counts and unload times, sorted by name, count or unload time.
class XProfilerAssetBundlePage : public XProfilerListPage {
public:
    void InitHeadButtons();
    /// Nothing before the bundle manager exists: the list keeps its rows.
    void Refresh() override;
    void AssetBundleRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);

private:
    using Entry = std::pair<std::string, Ref<AssetManagement::XAssetBundle>>;

    void OnStart() override;
    int OnSortAssetBundle(const Entry& x, const Entry& y) const;

    Ref<XGUI::XListView> m_AssetBundleList;
    std::vector<Entry> m_AssetBundleListDatas;
    /// 0 by name, 1 by reference count, 2 by unload time.
    int m_AssetBundleSortIdx = 0;
};
