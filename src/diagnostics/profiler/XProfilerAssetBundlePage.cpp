/*
 * Lists the manager's asset bundles in a sortable table. Refresh copies the bundle map into a
 * vector of name and bundle pairs, sorts it and gives the list its row count; the renderer then
 * fills each row from the vector by index. OnStart must find the list before the first Refresh,
 * which hands rows to it.
 */
#include "diagnostics/profiler/XProfilerAssetBundlePage.h"

#include "assets/AssetBundleManager.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "ui/lists/XListView.h"

using namespace Engine;
using namespace AssetManagement;

void XProfilerAssetBundlePage::OnStart() {
    m_AssetBundleList = FindList("Horizontal Layout/ListView", &XProfilerAssetBundlePage::AssetBundleRenderer);
    InitHeadButtons();
    Refresh();
}

void XProfilerAssetBundlePage::InitHeadButtons() {
    // The order of the paths matters: Button_num and Button_time stand at positions 1 and 2,
    // matching the cases in OnSortAssetBundle.
    InitHeadToggles({"Horizontal Layout/ListView/Head/Button_name", "Horizontal Layout/ListView/Head/Button_num",
                     "Horizontal Layout/ListView/Head/Button_time"},
                    &XProfilerAssetBundlePage::m_AssetBundleSortIdx, &XProfilerAssetBundlePage::Refresh);
}

void XProfilerAssetBundlePage::Refresh() {
    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    // Returns before the clear, so without a manager the earlier rows stay.
    if (!manager) return;
    m_AssetBundleListDatas.clear();
    for (const auto& [name, bundle] : *manager->XAssetBundleMap()) m_AssetBundleListDatas.emplace_back(name, bundle);
    // The map may hold names with a null bundle. The first function tells those apart, because the
    // comparison dereferences both bundles unchecked.
    SortLiveFirst(
        m_AssetBundleListDatas, [](const Entry& entry) { return entry.second != nullptr; },
        [this](const Entry& x, const Entry& y) { return OnSortAssetBundle(x, y); });
    ShowRows(m_AssetBundleList, int(m_AssetBundleListDatas.size()));
}

int XProfilerAssetBundlePage::OnSortAssetBundle(const Entry& x, const Entry& y) const {
    const XAssetBundle& a = *x.second;
    const XAssetBundle& b = *y.second;
    switch (m_AssetBundleSortIdx) {
    // The operands are swapped to reverse the order: for counts 2 in x and 5 in y this is
    // Compare(5, 2).
    case 1: return Compare(b.ReferenceCount, a.ReferenceCount);
    case 2: return Compare(b.BeginDestoryTime, a.BeginDestoryTime);
    default: return Strings::CompareText(b.BundleName, a.BundleName);
    }
}

void XProfilerAssetBundlePage::AssetBundleRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    // The check against the current row count must come first, since the index is cast to size_t
    // and used unchecked.
    if (!IsBound(renderer, int(m_AssetBundleListDatas.size()))) return;
    const Ref<XAssetBundle>& bundle = m_AssetBundleListDatas[size_t(renderer->index())].second;
    if (!bundle) return;
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", bundle->BundleName);
    SetText(item, "Horizontal Layout/Text_num", Format("{0} / {1}", bundle->ReferenceCount, bundle->RawReferenceCount));
    SetText(item, "Horizontal Layout/Text_time", Format("{0} / {1}", bundle->BeginDestoryTime, bundle->DestoryTime));
}
