/*
 * Plays pooled copies of loaded effect assets over the shown items of a list view. A play request
 * waits for its asset if needed, then one routine walks the indices and puts a copy over each
 * shown item. A copy sits in m_EffectListItems while it plays and in m_RecyclePool while it is
 * hidden; its timer or a stop moves it from the first to the second through OnRecycled. An asset
 * must be in m_DicEffect before a copy is made from it, and ClearAll releases copies and assets
 * together.
 */
#include "ui/lists/XListViewEffect.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "core/TimerManager.h"
#include "engine/lua/LuaValue.h"
#include "engine/tween/Tweens.h"
#include "ui/XSortingOrder.h"
#include "ui/lists/XListView.h"

using namespace AssetManagement;
using namespace Engine;

namespace XGUI {
namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};
/// Above the nearest canvas.
constexpr int kEffectOrder = 1;

} // namespace

void XListViewEffect::EffectItem::Init(const Ref<SceneObject>& sceneObject) {
    m_SceneObject = sceneObject;
    m_Transform = sceneObject->transform();
    m_Transform->AddRect();
    // Both anchors meet at one point, so the sizeDelta that PlayAnim copies in is the effect's
    // full size, not an addition to a stretched one.
    m_Transform->set_anchorMin(kMiddle);
    m_Transform->set_anchorMax(kMiddle);
    m_Transform->set_pivot(kMiddle);
    m_Transform->set_localRotation(Quaternion::identity());
    m_Transform->set_localScale(Vector3::one());
    CreateXSortingOrder();
}

void XListViewEffect::EffectItem::CreateXSortingOrder() {
    xOrder = m_SceneObject->AddComponent<XSortingOrder>();
    xOrder->set_isUI(false);
    xOrder->set_sortingOrder(kEffectOrder);
    xOrder->UpdateSortingOrder();
}

void XListViewEffect::EffectItem::PlayAnim(float timeLife, const Ref<Transform>& posTransform,
                                           const Ref<Transform>& EffectRoot,
                                           const Callback<void(Ref<EffectItem>)>& onDelayRecycle) {
    m_TimeLife = timeLife;
    m_SceneObject->SetActive(true);
    const Rect item = posTransform->rect();
    // The item's position is its top left corner, so half its width to the right and half its
    // height down gives the middle: an item of 200 by 80 shifts the copy by (100, -40).
    m_Transform->set_localPosition(EffectRoot->InverseTransformPoint(posTransform->position()) +
                                   Vector3(item.width * 0.5f, item.height * -0.5f, 0));
    m_Transform->set_sizeDelta(posTransform->sizeDelta());
    // A timer still running from an earlier play would hide the copy before its new time is over.
    TimerManager::DelTimer(m_TimeId);
    m_TimeId = TimerManager::AddTimer({this, &EffectItem::Recycle}, timeLife, 1, 0);
    m_OnDelayRecycle = onDelayRecycle;
}

void XListViewEffect::EffectItem::Recycle() {
    // The owner moves the copy to its pool here, and the reference passed along keeps it alive
    // while it leaves the playing list.
    m_OnDelayRecycle(Ref(this));
    if (m_SceneObject) m_SceneObject->SetActive(false);
}

void XListViewEffect::EffectItem::StopAnim() {
    // The id goes back to -1, the value for no timer, and Recycle runs at once in the timer's
    // place.
    TimerManager::DelTimer(std::exchange(m_TimeId, -1));
    Recycle();
}

void XListViewEffect::EffectItem::Destroy() {
    m_OnDelayRecycle = nullptr;
    if (m_SceneObject) m_SceneObject->Destroy();
}

Ref<XListView> XListViewEffect::ListView() {
    if (!m_ListView) m_ListView = GetComponent<XListView>();
    return m_ListView;
}

// Created on first use and then kept, so that the copies share one parent. It is stretched over
// the content, and its z is set to 0 so that it lies in the content's plane.
Ref<Transform> XListViewEffect::EffectRoot() {
    if (m_EffectRoot) return m_EffectRoot;
    const Ref<SceneObject> root = SceneObject::Create("__EffectRoot");
    m_EffectRoot = root->transform();
    m_EffectRoot->SetParent(ListView()->content(), true);
    m_EffectRoot->AddRect();
    m_EffectRoot->SetRect(Vector2::zero(), Vector2::one(), m_EffectRoot->pivot(), Vector2::zero(), Vector2::zero());
    m_EffectRoot->set_localScale(Vector3::one());
    Vector3 local = m_EffectRoot->localPosition();
    local.z = 0;
    m_EffectRoot->set_localPosition(local);
    return m_EffectRoot;
}

void XListViewEffect::OnStart() {
    XView::OnStart();
    Initialized();
}

void XListViewEffect::Initialized() {
    if (!isPrestrain) return;
    for (const std::string& name : std::vector(m_EffectNameList)) LoadTemplateAsset(name, std::nullopt);
}

void XListViewEffect::LoadTemplateAsset(const std::string& templateAsset, std::optional<Play> then) {
    if (templateAsset.empty()) return;
    StartRoutine(LoadRoutine(templateAsset, std::move(then)), "LoadRoutine");
}

// The arguments are taken by value because the routine outlives the call that starts it. A null
// loader, an error or an empty result ends it quietly, and the waiting play is dropped with it.
Routine XListViewEffect::LoadRoutine(std::string templateAsset, std::optional<Play> then) {
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(templateAsset);
    if (!loader) co_return;
    co_await loader;
    if (!loader->Error().empty()) co_return;
    const Ref<SceneObject> loaded = loader->GetRawObject<SceneObject>();
    if (!loaded) co_return;
    // A second load of one name gives the reference of the first back.
    if (const auto known = m_DicEffect.find(templateAsset); known != m_DicEffect.end())
        AssetUtility::DestroyAsset(known->second, 0);
    m_DicEffect[templateAsset] = loaded;
    // The play can start only after the asset is stored, since CreateItemAndPlay looks it up with
    // at().
    if (then) PlayAnimEffect(templateAsset, *then);
}

void XListViewEffect::PlayAnim(const std::string& EffectName, const Ref<LuaTable>& idxTable, float lifeStep,
                               float timeStep) {
    const Play play{idxTable, lifeStep, timeStep};
    if (m_DicEffect.contains(EffectName))
        PlayAnimEffect(EffectName, play);
    else if (!isPrestrain)
        LoadTemplateAsset(EffectName, play);
}

// One play routine runs at a time: a new play cuts off the indices that the previous one had not
// reached, while copies already shown finish their time.
void XListViewEffect::PlayAnimEffect(const std::string& EffectName, const Play& play) {
    tempList.clear();
    if (playRoutine.IsRunning()) StopRoutine(playRoutine);
    playRoutine = StartRoutine(playRoutineFunc(EffectName, play), "playRoutineFunc");
}

Routine XListViewEffect::playRoutineFunc(std::string EffectName, Play play) {
    if (play.indices)
        for (const auto& [key, value] : play.indices->Entries())
            if (key.If<int64_t>() && value.If<int64_t>()) tempList.push_back(int(*value.If<int64_t>()));
    // A local copy, because tempList is shared and the next play clears it. With the values 4, "a"
    // and 7 and a timeStep of 0.1, item 4 gets its effect at once and item 7 a tenth of a second
    // later; the string is skipped.
    const std::vector<int> indices = tempList;
    for (const int index : indices) {
        CreateItemAndPlay(EffectName, index, play.lifeStep);
        if (play.timeStep != 0) co_await Seconds(play.timeStep);
    }
}

void XListViewEffect::CreateItemAndPlay(const std::string& EffectName, int index, float lifeStep) {
    const Ref<XListView> list = ListView();
    const auto shown = list ? list->GetItemRenderer(index) : nullptr;
    // An index without a shown item gets no copy, but the routine still waits its timeStep before
    // the next one.
    if (!shown) return;
    Ref<EffectItem> item;
    // The copy that was hidden longest ago is reused first. Init ran when it was made and is not
    // repeated.
    if (std::deque<Ref<EffectItem>>& pool = m_RecyclePool[EffectName]; !pool.empty()) {
        item = pool.front();
        pool.pop_front();
    } else {
        item = New<EffectItem>();
        item->Init(m_DicEffect.at(EffectName)->Instantiate(EffectRoot(), false));
    }
    // The callback holds this component and the component holds the copy, a cycle that lasts until
    // EffectItem::Destroy drops the callback.
    const Callback<void(Ref<EffectItem>)> onRecycle = [self = Ref(this), EffectName](Ref<EffectItem> recycled) {
        self->OnRecycled(EffectName, recycled);
    };
    item->PlayAnim(lifeStep, shown->transform(), EffectRoot(), onRecycle);
    m_EffectListItems[EffectName].push_back(item);
    m_EffectItem = item;
}

void XListViewEffect::OnRecycled(const std::string& EffectName, const Ref<EffectItem>& item) {
    std::erase(m_EffectListItems[EffectName], item);
    m_RecyclePool[EffectName].push_back(item);
}

void XListViewEffect::StopAnim() {
    StopAllRoutines();
    Tweens::Kill(transform(), false);
    // Stopping an item calls back into OnRecycled, which erases it from m_EffectListItems, so the
    // loops run over a copy of the map.
    for (const auto& [name, playing] : std::map(m_EffectListItems))
        for (const Ref<EffectItem>& item : playing) item->StopAnim();
}

void XListViewEffect::ClearAll() {
    if (m_Template) m_Template->Destroy();
    if (m_EffectItem) m_EffectItem->Destroy();
    // Only assets that the cache still knows are given back. The map is emptied before its entries
    // are released, so that a released asset cannot be found through it.
    for (const auto& [name, loaded] : std::exchange(m_DicEffect, {}))
        if (AssetCache::ContainsRawObject(loaded)) AssetUtility::DestroyAsset(loaded, 0);
    for (const auto& [name, playing] : std::exchange(m_EffectListItems, {}))
        for (const Ref<EffectItem>& item : playing) item->Destroy();
    for (const auto& [name, pool] : std::exchange(m_RecyclePool, {}))
        for (const Ref<EffectItem>& item : pool) item->Destroy();
}

void XListViewEffect::OnDestroy() {
    ClearAll();
    XView::OnDestroy();
}

} // namespace XGUI
