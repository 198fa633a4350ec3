/*
 * Draws two linked lists: the named pools, and the keys of the pool whose row was turned on.
 * `Refresh` copies the manager's pools into `m_AllPoolDataList`, sorts them and shows them;
 * `OnAllPoolRenderer` gives each row a listener that passes its pool to `RefreshPoolTypeList`,
 * which fills the second list. Both renderers look up their entry by the item's index in the
 * copied vectors, so these must be filled before the rows are shown.
 */
#include "diagnostics/profiler/XProfilerObjectPoolGOPPage.h"

#include "assets/GopManager.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"
#include "ui/lists/XListView.h"

using namespace Engine;

void XProfilerObjectPoolGOPPage::OnStart() {
    m_AllObjectPoolList = FindList("Horizontal Layout/ListView", &XProfilerObjectPoolGOPPage::OnAllPoolRenderer);
    m_PoolObjectTypeList = FindList("Horizontal Layout/ListView_2", &XProfilerObjectPoolGOPPage::OnAllObjectRenderer);
    InitHeadButtons();
    Refresh();
}

void XProfilerObjectPoolGOPPage::InitHeadButtons() {
    InitHeadToggles({"Horizontal Layout/ListView/Head/Button_name", "Horizontal Layout/ListView/Head/Button_num"},
                    &XProfilerObjectPoolGOPPage::m_AllObjectPoolSortIdx, &XProfilerObjectPoolGOPPage::Refresh);
}

void XProfilerObjectPoolGOPPage::Refresh() {
    // Checked before `Instance` is called, so that the manager is not asked for during shutdown.
    if (Frame::isShuttingDown()) return;
    const Ref<GopManager> manager = GopManager::Instance();
    if (!manager) return;
    m_AllPoolDataList.assign(manager->allPool()->begin(), manager->allPool()->end());
    // `OnSortAllPool` reads both pools when it sorts by count, so entries without a pool must be
    // told apart first; the first function does that.
    SortLiveFirst(
        m_AllPoolDataList, [](const PoolEntry& entry) { return bool(entry.second); },
        [this](const PoolEntry& x, const PoolEntry& y) { return OnSortAllPool(x, y); });
    ShowRows(m_AllObjectPoolList, int(m_AllPoolDataList.size()));
}

// In the count order both entries must have a pool. The operands are swapped for a descending
// order: a pool with 7 keys comes before one with 3.
int XProfilerObjectPoolGOPPage::OnSortAllPool(const PoolEntry& x, const PoolEntry& y) const {
    if (m_AllObjectPoolSortIdx == 1) return Compare(y.second->typeCount(), x.second->typeCount());
    return Strings::CompareText(y.first, x.first);
}

void XProfilerObjectPoolGOPPage::OnAllPoolRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!IsBound(renderer, int(m_AllPoolDataList.size()))) return;
    const auto& [name, pool] = m_AllPoolDataList[size_t(renderer->index())];
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", name);
    SetText(item, "Horizontal Layout/Text_num", pool ? Format("{0}", pool->typeCount()) : std::string());
    const WeakRef<XProfilerObjectPoolGOPPage> self(this);
    // The listener outlives this call, and `Refresh` replaces the entries, so it keeps its own
    // copy of the name. It holds page and pool weakly and so keeps neither alive.
    SetRowListener(renderer,
                   Callback<void(bool)>([self, name = name, pool = WeakRef<SceneObjectPool>(pool)](bool isOn) {
                       const Ref<XProfilerObjectPoolGOPPage> page = self.Lock();
                       // A row that turns off is ignored, so the key list stays until another row
                       // turns on. A pool that has gone by then arrives as null and empties the
                       // list.
                       if (isOn && page) page->RefreshPoolTypeList(name, pool.Lock());
                   }));
}

void XProfilerObjectPoolGOPPage::RefreshPoolTypeList(const std::string& /*name*/, const Ref<SceneObjectPool>& pool) {
    if (!m_ObjectTypeListDatas) m_ObjectTypeListDatas.emplace();
    m_ObjectTypeListDatas->clear();
    // Copies the keys but shares the queues, so the renderer reads each count when it draws the
    // row.
    if (pool) m_ObjectTypeListDatas->assign(pool->poolMap()->begin(), pool->poolMap()->end());
    ShowRows(m_PoolObjectTypeList, int(m_ObjectTypeListDatas->size()));
}

void XProfilerObjectPoolGOPPage::OnAllObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    // There is no key vector until a pool row has been turned on, and the list may draw before
    // that.
    if (!m_ObjectTypeListDatas || !IsBound(renderer, int(m_ObjectTypeListDatas->size()))) return;
    const auto& [key, queue] = (*m_ObjectTypeListDatas)[size_t(renderer->index())];
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", key);
    SetText(item, "Horizontal Layout/Text_num", Format("{0}", queue ? queue->Count() : 0));
}
