#include "diagnostics/profiler/XProfilerObjectPoolGOPPage.h"

#include "assets/GopManager.h"
#include "core/EngineExtension.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"
#include "ui/lists/XListView.h"

using namespace Engine;

void XProfilerObjectPoolGOPPage::OnStart() {
    m_AllObjectPoolList = EngineExtension::FindComponent<XGUI::XListView>(transform(), "Horizontal Layout/ListView");
    m_PoolObjectTypeList = EngineExtension::FindComponent<XGUI::XListView>(transform(), "Horizontal Layout/ListView_2");
    if (m_AllObjectPoolList)
        m_AllObjectPoolList->onUpdateRenderer().Add(this, &XProfilerObjectPoolGOPPage::OnAllPoolRenderer);
    if (m_PoolObjectTypeList)
        m_PoolObjectTypeList->onUpdateRenderer().Add(this, &XProfilerObjectPoolGOPPage::OnAllObjectRenderer);
    InitHeadButtons();
    Refresh();
}

void XProfilerObjectPoolGOPPage::InitHeadButtons() {
    InitHeadToggles({"Horizontal Layout/ListView/Head/Button_name", "Horizontal Layout/ListView/Head/Button_num"},
                    [](XProfilerListPage& page, int index) {
                        auto& self = static_cast<XProfilerObjectPoolGOPPage&>(page);
                        self.m_AllObjectPoolSortIdx = index;
                        self.Refresh();
                    });
}

void XProfilerObjectPoolGOPPage::Refresh() {
    if (Frame::isShuttingDown()) return;
    const Ref<GopManager> manager = GopManager::Instance();
    if (!manager) return;
    m_AllPoolDataList.assign(manager->allPool()->begin(), manager->allPool()->end());
    SortLiveFirst(
        m_AllPoolDataList, [](const PoolEntry& entry) { return bool(entry.second); },
        [this](const PoolEntry& x, const PoolEntry& y) { return OnSortAllPool(x, y); });
    if (!m_AllObjectPoolList) return;
    m_AllObjectPoolList->set_dataCount(int(m_AllPoolDataList.size()));
    m_AllObjectPoolList->ForceRefresh();
}

int XProfilerObjectPoolGOPPage::OnSortAllPool(const PoolEntry& x, const PoolEntry& y) const {
    if (m_AllObjectPoolSortIdx == 1) {
        const int a = x.second->typeCount();
        const int b = y.second->typeCount();
        return b < a ? -1 : a < b ? 1 : 0;
    }
    return Strings::CompareText(y.first, x.first);
}

void XProfilerObjectPoolGOPPage::OnAllPoolRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!IsBound(renderer, int(m_AllPoolDataList.size()))) return;
    const auto& [name, pool] = m_AllPoolDataList[size_t(renderer->index())];
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", name);
    SetText(item, "Horizontal Layout/Text_num", pool ? Format("{0}", pool->typeCount()) : std::string());
    const WeakRef<XProfilerObjectPoolGOPPage> self(this);
    SetRowListener(renderer,
                   Callback<void(bool)>([self, name = name, pool = WeakRef<SceneObjectPool>(pool)](bool isOn) {
                       const Ref<XProfilerObjectPoolGOPPage> page = self.Lock();
                       if (isOn && page) page->RefreshPoolTypeList(name, pool.Lock());
                   }));
}

void XProfilerObjectPoolGOPPage::RefreshPoolTypeList(const std::string& /*name*/, const Ref<SceneObjectPool>& pool) {
    if (!m_ObjectTypeListDatas) m_ObjectTypeListDatas.emplace();
    m_ObjectTypeListDatas->clear();
    if (pool) m_ObjectTypeListDatas->assign(pool->poolMap()->begin(), pool->poolMap()->end());
    if (!m_PoolObjectTypeList) return;
    m_PoolObjectTypeList->set_dataCount(int(m_ObjectTypeListDatas->size()));
    m_PoolObjectTypeList->ForceRefresh();
}

void XProfilerObjectPoolGOPPage::OnAllObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!m_ObjectTypeListDatas || !IsBound(renderer, int(m_ObjectTypeListDatas->size()))) return;
    const auto& [key, queue] = (*m_ObjectTypeListDatas)[size_t(renderer->index())];
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", key);
    SetText(item, "Horizontal Layout/Text_num", Format("{0}", queue ? queue->Count() : 0));
}
