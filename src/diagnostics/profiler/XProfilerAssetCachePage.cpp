#include "diagnostics/profiler/XProfilerAssetCachePage.h"

#include "assets/XAssetBundle.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Type.h"
#include "ui/lists/XListView.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

using RawInfo = AssetCache::RawObjectInfo;

/// The class of the loaded object, also once it is destroyed.
std::string ClassName(const RawInfo& raw) {
    if (raw.m_Object == nullptr) return {};
    const Type* type = Reflect::DynamicType(*raw.m_Object);
    return type ? type->name : std::string();
}

const char* OwnerLabel(const RawInfo& raw) {
    return raw.m_Owner ? "AssetBundle" : "Local";
}

/// Whether the row takes part in the sort: the others compare as equal to anything, which is no order.
bool IsLive(const std::pair<std::string, Ref<RawInfo>>& entry) {
    return !entry.first.empty() && entry.second && entry.second->m_Object;
}

Callback<void(bool)> Ignored() {
    return Callback<void(bool)>([](bool) {});
}

} // namespace

void XProfilerAssetCachePage::OnStart() {
    m_RawObjectList = FindList("Horizontal Layout/ListView", &XProfilerAssetCachePage::RawObjectRenderer);
    m_InstanceObjectList = FindList("Horizontal Layout/ListView_2", &XProfilerAssetCachePage::OnInstanceObjectRenderer);
    InitHeadButtons();
    Refresh();
}

void XProfilerAssetCachePage::InitHeadButtons() {
    InitHeadToggles({"Horizontal Layout/ListView/Head/Button_name", "Horizontal Layout/ListView/Head/Button_num",
                     "Horizontal Layout/ListView/Head/Button_type", "Horizontal Layout/ListView/Head/Button_owner"},
                    &XProfilerAssetCachePage::m_RawObjectSortIdx, &XProfilerAssetCachePage::Refresh);
    InitHeadToggles({"Horizontal Layout/ListView_2/Head/Button_name", "Horizontal Layout/ListView_2/Head/Button_id"},
                    &XProfilerAssetCachePage::m_InstanceObjectSortIdx, &XProfilerAssetCachePage::Refresh);
}

void XProfilerAssetCachePage::Refresh() {
    m_RawObjectListDatas.assign(AssetCache::AllRawObjectNameMap()->begin(), AssetCache::AllRawObjectNameMap()->end());
    m_InstanceObjectListDatas.assign(AssetCache::AllInstanceObjectMap()->begin(),
                                     AssetCache::AllInstanceObjectMap()->end());
    SortLiveFirst(m_RawObjectListDatas, IsLive,
                  [this](const RawEntry& x, const RawEntry& y) { return OnSortRawObject(x, y); });
    SortLiveFirst(
        m_InstanceObjectListDatas,
        [this](const InstanceEntry& entry) {
            const bool exists = entry.second && entry.second->m_InstanceObject;
            // Sorting by name, an empty name compares as equal to anything too.
            return exists && (m_InstanceObjectSortIdx == 1 || !entry.second->m_InstanceObject->name().empty());
        },
        [this](const InstanceEntry& x, const InstanceEntry& y) { return OnSortInstanceObject(x, y); });
    ShowRows(m_RawObjectList, int(m_RawObjectListDatas.size()));
    ShowRows(m_InstanceObjectList, int(m_InstanceObjectListDatas.size()));
}

int XProfilerAssetCachePage::OnSortRawObject(const RawEntry& x, const RawEntry& y) const {
    const RawInfo& a = *x.second;
    const RawInfo& b = *y.second;
    switch (m_RawObjectSortIdx) {
    case 1: return Compare(b.m_ReferenceCount, a.m_ReferenceCount);
    case 2: return Strings::CompareText(ClassName(b), ClassName(a));
    case 3: return Strings::CompareText(OwnerLabel(b), OwnerLabel(a));
    default: return Strings::CompareText(b.m_AssetName, a.m_AssetName);
    }
}

int XProfilerAssetCachePage::OnSortInstanceObject(const InstanceEntry& x, const InstanceEntry& y) const {
    if (m_InstanceObjectSortIdx == 1) return Compare(y.first, x.first);
    return Strings::CompareText(y.second->m_InstanceObject->name(), x.second->m_InstanceObject->name());
}

void XProfilerAssetCachePage::RawObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!IsBound(renderer, int(m_RawObjectListDatas.size()))) return;
    const Ref<RawInfo>& raw = m_RawObjectListDatas[size_t(renderer->index())].second;
    SetRowListener(renderer, Ignored());
    if (!raw) return;
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", raw->m_AssetName);
    SetText(item, "Horizontal Layout/Text_num", Format("{0}", raw->m_ReferenceCount));
    SetText(item, "Horizontal Layout/Text_type", ClassName(*raw));
    SetText(item, "Horizontal Layout/Text_owner", OwnerLabel(*raw));
}

void XProfilerAssetCachePage::OnInstanceObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!IsBound(renderer, int(m_InstanceObjectListDatas.size()))) return;
    const Ref<AssetCache::InstanceObjectInfo>& instance = m_InstanceObjectListDatas[size_t(renderer->index())].second;
    SetRowListener(renderer, Ignored());
    if (!instance || !instance->m_InstanceObject) return;
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", instance->m_InstanceObject->name());
    SetText(item, "Horizontal Layout/Text_id", Format("{0}", instance->m_InstanceObject->instanceId()));
}
