/*
 * Shows the object pools in one list and the held elements of a chosen pool in a second. Refresh
 * gathers the pools' serial numbers, sorts them and sets the row count; the row renderer looks
 * each serial up again, so no pool pointer is kept between calls. Turning a row on copies that
 * pool's elements into m_ObjectListDatas, which the second renderer reads. The lists must be found
 * before the first Refresh, which hands one of them its row count.
 */
#include "diagnostics/profiler/XProfilerObjectPoolHostPage.h"

#include "core/ObjectPool.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Type.h"
#include "ui/lists/XListView.h"

using namespace Engine;

void XProfilerObjectPoolHostPage::OnStart() {
    m_AllObjectPoolList = FindList("Horizontal Layout/ListView", &XProfilerObjectPoolHostPage::OnAllPoolRenderer);
    m_PoolObjectList = FindList("Horizontal Layout/ListView_2", &XProfilerObjectPoolHostPage::OnAllObjectRenderer);
    InitHeadButtons();
    Refresh();
}

// The order of the paths matters: name, type and number stand for 0, 1 and 2, the values that
// OnSortAllPool switches on.
void XProfilerObjectPoolHostPage::InitHeadButtons() {
    InitHeadToggles({"Horizontal Layout/ListView/Head/Button_name", "Horizontal Layout/ListView/Head/Button_type",
                     "Horizontal Layout/ListView/Head/Button_num"},
                    &XProfilerObjectPoolHostPage::m_AllObjectPoolSortIdx, &XProfilerObjectPoolHostPage::Refresh);
}

void XProfilerObjectPoolHostPage::Refresh() {
    m_AllPoolDataList.clear();
    for (const PoolInterface* pool : ObjectPoolStatic::s_AllObjectPool())
        m_AllPoolDataList.push_back(pool->serialNumber());
    // The liveness test goes along with the comparison because OnSortAllPool dereferences both of
    // its lookups without a check.
    SortLiveFirst(
        m_AllPoolDataList, [](int64_t serial) { return ObjectPoolStatic::Find(serial) != nullptr; },
        [this](int64_t x, int64_t y) { return OnSortAllPool(x, y); });
    ShowRows(m_AllObjectPoolList, int(m_AllPoolDataList.size()));
}

// Both serials must belong to live pools. Each case passes b before a, which reverses the order:
// held counts of 3 for x and 8 for y are compared as 8 against 3.
int XProfilerObjectPoolHostPage::OnSortAllPool(int64_t x, int64_t y) const {
    const PoolInterface& a = *ObjectPoolStatic::Find(x);
    const PoolInterface& b = *ObjectPoolStatic::Find(y);
    switch (m_AllObjectPoolSortIdx) {
    case 1: return Strings::CompareText(b.elementName(), a.elementName());
    // The column shows both counts; the held one alone decides.
    case 2: return Compare(b.countInactive(), a.countInactive());
    // Every pool has the one class name, so this leaves them as they come.
    default: return Strings::CompareText(b.shortName(), a.shortName());
    }
}

void XProfilerObjectPoolHostPage::OnAllPoolRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    if (!IsBound(renderer, int(m_AllPoolDataList.size()))) return;
    const int64_t serial = m_AllPoolDataList[size_t(renderer->index())];
    const PoolInterface* pool = ObjectPoolStatic::Find(serial);
    if (!pool) return;
    const Ref<Transform> item = renderer->transform();
    SetText(item, "Horizontal Layout/Text_name", pool->fullName());
    SetText(item, "Horizontal Layout/Text_num", Format("{0}/{1}", pool->countActive(), pool->countInactive()));
    SetText(item, "Horizontal Layout/Text_type", pool->elementFullName());
    // The listener holds a weak page and a serial and resolves both when the row is toggled, as
    // either may be gone by then. Turning a row off changes nothing; turning on one whose pool is
    // gone empties the element list.
    const WeakRef<XProfilerObjectPoolHostPage> self(this);
    SetRowListener(renderer, Callback<void(bool)>([self, serial](bool isOn) {
                       const Ref<XProfilerObjectPoolHostPage> page = self.Lock();
                       if (!isOn || !page) return;
                       const PoolInterface* chosen = ObjectPoolStatic::Find(serial);
                       page->RefreshPoolObjectList(chosen ? chosen->collection() : std::span<const RefBase>());
                   }));
}

// With A, B and C held and C returned last, the rows read C, B, A. The list is a copy, so later
// changes to the pool do not show until a row is turned on again.
void XProfilerObjectPoolHostPage::RefreshPoolObjectList(std::span<const RefBase> collection) {
    if (!m_ObjectListDatas) m_ObjectListDatas.emplace();
    // The pool keeps the one given back last at the end of its stack.
    m_ObjectListDatas->assign(collection.rbegin(), collection.rend());
    ShowRows(m_PoolObjectList, int(m_ObjectListDatas->size()));
}

void XProfilerObjectPoolHostPage::OnAllObjectRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    // There is no element list until a pool's row is first turned on.
    if (!m_ObjectListDatas || !IsBound(renderer, int(m_ObjectListDatas->size()))) return;
    const RefBase& element = (*m_ObjectListDatas)[size_t(renderer->index())];
    const Type* type = element.counted() ? Reflect::DynamicType(*element.counted()) : nullptr;
    SetText(renderer->transform(), "Horizontal Layout/Text_name", type ? type->fullName : std::string());
}
