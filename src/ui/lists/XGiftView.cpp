/*
 * Reveals a batch of items one by one in a grid that scrolls down as it grows, and reuses the item
 * objects as lines leave and re-enter the view. PlayGiftAnim pools what is shown, resets the
 * scroll position and starts the Reveal routine, whose steps compute a place, have PlaceItem fill
 * it and remember it in m_ListItemPositions. The scroll listener works from those remembered
 * places, moving items between m_ListItems and m_RecyclePool. Playing needs a count, a row length,
 * a template and a scroll rect; a template load ends by playing.
 */
#include "ui/lists/XGiftView.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

#include <cmath>

using namespace AssetManagement;
using namespace Engine;
using XGUI::Detail::Logged;

namespace XGUI {
namespace {

constexpr Vector3 kParked{-999, -999, 0};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr float kScrollTime = 0.1f;

} // namespace

void XGiftView::set_dataCount(int count) {
    if (count == m_DataCount) return;
    m_DataCount = count;
    UpdateLines();
}

void XGiftView::set_totalRow(int row) {
    if (row == m_TotalRow) return;
    m_TotalRow = row;
    UpdateLines();
}

Vector2 XGiftView::itemSize() const {
    // A zero size counts as unknown, so the template is asked again on the next call; a size once
    // found is kept.
    if (m_itemSize == Vector2() && m_Template) m_itemSize = m_Template->transform()->sizeDelta();
    return m_itemSize;
}

void XGiftView::UpdateLines() {
    // This also keeps a row length of 0 out of the division below, which rounds up: 7 items at 3 a
    // line give 2 + 1 = 3 lines, 6 items give 2.
    if (m_DataCount == 0 || m_TotalRow == 0) return Recycles();
    m_TotalLine = m_DataCount / m_TotalRow + (m_DataCount % m_TotalRow != 0);
}

void XGiftView::OnStart() {
    XView::OnStart();
    if (!m_ScrollView) m_ScrollView = GetComponent<XScrollRect>();
    if (!m_ListItems) m_ListItems = New<Map<int, Ref<Renderer>>>();
    if (m_Template) m_Template->SetActive(false);
    UpdateLines();
    if (!m_TemplateAsset.empty()) StartRoutine(LoadTemplate(), "LoadTemplate");
    // The flag is cleared before the call, so PlayGiftAnim can raise it again if there is still no
    // scroll rect.
    if (std::exchange(b_IsStartPlayGiftAnim, false)) PlayGiftAnim();
}

void XGiftView::LoadTemplateAsset() {
    if (m_TemplateAsset.empty()) return;
    // An earlier load that is still waiting ends here too, so it can't replace the template later.
    StopAllRoutines();
    StartRoutine(LoadTemplate(), "LoadTemplate");
}

Routine XGiftView::LoadTemplate() {
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(m_TemplateAsset);
    if (!loader) co_return;
    co_await loader;
    // A failed load keeps the earlier template, and PlayGiftAnim then runs with that one or
    // returns at once when there is none.
    if (loader->Error().empty())
        if (const Ref<SceneObject> loaded = loader->GetRawObject<SceneObject>()) {
            // A template loaded before gives its reference back.
            if (m_Template && AssetCache::ContainsRawObject(m_Template)) AssetUtility::DestroyAsset(m_Template, 0);
            m_Template = loaded;
        }
    PlayGiftAnim();
}

void XGiftView::PlayGiftAnim() {
    if (m_TotalRow == 0 || m_DataCount == 0 || m_TotalLine == 0 || !m_Template) return;
    if (!m_ScrollView) {
        b_IsStartPlayGiftAnim = true;
        return;
    }
    IsAnimationEnd = false;
    // Must be set before an item is placed: the pivot in PlaceItem and the shift in RevealStep
    // both depend on it and have to agree.
    isShowTween = m_TweenSpeed > 0;
    Recycles();
    InitReveal();
    if (routine.IsRunning()) StopRoutine(routine);
    routine = StartRoutine(Reveal(), "Reveal");
}

void XGiftView::InitReveal() {
    // With the default values, 9 items are 0.12 seconds apart and 10 items 0.08.
    delayTime = m_DataCount < m_FastCount ? m_DelayTime : m_FastDelayTime;
    m_ScrollView->ScrollToTop(0);
    // Once is enough: a second listener would find nothing more to do.
    m_ScrollView->onValueChanged.Remove(this, &XGiftView::OnScrollValueChanged);
    m_ScrollView->onValueChanged.Add(this, &XGiftView::OnScrollValueChanged);
    // Taken after the jump to the top, so the first scroll event measures its movement from there.
    curScrollPos = m_ScrollView->content->anchoredPosition();
}

Routine XGiftView::Reveal() {
    // The count is read again in each round, so a change during the reveal moves its end.
    for (int index = 0; index < m_DataCount; ++index) {
        // A row length of 0 set meanwhile leaves no line to put the item in.
        if (m_TotalRow == 0) co_return;
        RevealStep(index);
        co_await Seconds(delayTime);
    }
    IsAnimationEnd = true;
}

void XGiftView::RevealStep(int index) {
    const int row = m_TotalRow;
    const int number = index + 1;
    const int line = number / row + (number % row != 0);
    const int column = number % row == 0 ? row : number % row;
    const Vector2 size = itemSize();
    m_ScrollView->content->set_sizeDelta({m_Size.x * float(row - 1) + size.x, m_Size.y * float(line - 1) + size.y});
    m_ScrollView->ScrollToBottom(kScrollTime);

    const int partial = m_DataCount % row;
    Vector2 position;
    // Centres a partial last line. For 6 items, 4 a line and a pitch of 128, the two left over get
    // x = 256 - 128 = 128 and 256 - 0 = 256, the middle of 512. An odd remainder moves half a
    // pitch further left: 3 left over start at 256 - 128 - 64 = 64.
    if (partial != 0 && line == m_TotalLine)
        position.x = m_Size.x * float(row) / 2 - m_Size.x * float(partial / 2 - column + 1) -
                     (m_Size.x / 2) * float(partial % 2);
    else
        position.x = m_Size.x * float(column - 1) + std::fmod(m_Size.x * 0.5f * float(row), 2.0f);
    position.y = m_Size.y * float(1 - line);
    // A popping item has its pivot in the middle, so its place moves from the top left corner to
    // the centre.
    if (isShowTween) position += Vector2{size.x / 2, -size.y / 2};

    const Ref<Renderer> item = PlaceItem(index, position);
    if (!item || !item->sceneObject()) return;
    const Ref<Transform> placed = item->transform();
    if (isShowTween) {
        if (item->sceneObject()->activeSelf()) item->sceneObject()->SetActive(false);
        // An item pooled by deactivation may still carry its old tween, which would compete with
        // the new one for the scale.
        Tweens::Kill(placed);
        item->sceneObject()->SetActive(true);
        placed->set_localScale(m_StartScale);
        TweenShortcuts::TweenScale(*placed, m_EndScale, m_TweenSpeed);
    } else {
        // A pooled item can come back with the end scale that Recycle gave it.
        placed->set_localScale(Vector3::one());
    }
    if (!m_ListItemPositions) m_ListItemPositions.emplace();
    // Written only after the item is placed, so the scroll listener never shows an index that
    // hasn't been revealed yet.
    if (!m_ListItemPositions->ContainsKey(index)) m_ListItemPositions->Set(index, position);
    Logged([&] { m_OnUpdateRendererLua(item->instanceID()); });
}

Ref<XGiftView::Renderer> XGiftView::PlaceItem(int index, Vector2 position) {
    Ref<Renderer> item;
    if (!m_RecyclePool.empty()) {
        item = m_RecyclePool.front();
        m_RecyclePool.pop_front();
        item->SetData(index, item->sceneObject());
    } else {
        item = New<Renderer>();
        item->SetData(index, m_Template->Instantiate(m_ScrollView->content, false));
        const Ref<Transform> made = item->transform();
        // Anchored to the corner, items keep their distance from the content's top left as it
        // grows by a line.
        made->set_anchorMin(kTopLeft);
        made->set_anchorMax(kTopLeft);
        made->set_pivot(isShowTween ? kMiddle : kTopLeft);
        Logged([&] { m_OnCreateRenderer(item); });
    }
    item->sceneObject()->set_name("ItemRenderer" + std::to_string(index));
    if (!item->sceneObject()->activeSelf()) item->sceneObject()->SetActive(true);
    item->transform()->set_localPosition(Vector3(position.x, position.y, 0));
    // IsVistable uses this height to tell when an item has passed the top edge.
    m_RenderHigt = item->transform()->sizeDelta().y;
    Logged([&] { m_OnUpdateRenderer(item); });
    Logged([&] { m_OnUpdateRendererLua(item->instanceID()); });
    if (!m_ListItems->ContainsKey(index)) m_ListItems->Set(index, item);
    return item;
}

void XGiftView::OnScrollValueChanged(Vector2 /*position*/) {
    if (m_DataCount <= 0 || !m_ListItemPositions || !m_ScrollView || !m_ListItems) return;
    const Vector2 content = m_ScrollView->content->anchoredPosition();
    const float moved = content.y - curScrollPos.y;
    curScrollPos = content;
    std::vector<int> indices = m_ListItemPositions->Keys();
    // Moving back towards the top, the highest indices go first, so items leaving at the bottom
    // reach the pool before those returning at the top draw on it.
    if (moved < 0) std::ranges::sort(indices, std::greater());
    for (const int index : indices) {
        // Placing and recycling raise events whose handlers may reset the places, so the loop runs
        // over copied keys and looks each one up again.
        const Vector2* remembered = m_ListItemPositions ? m_ListItemPositions->Find(index) : nullptr;
        if (!remembered) continue;
        const Vector2 position = *remembered;
        const bool shown = m_ListItems->ContainsKey(index);
        if (IsVistable(position)) {
            if (shown) Recycle(index);
        } else if (!shown) {
            PlaceItem(index, position);
        }
    }
}

bool XGiftView::IsVistable(Vector2 position) const {
    const float top = position.y + (isShowTween ? itemSize().y / 2 : 0) + m_ScrollView->content->anchoredPosition().y;
    return top >= m_RenderHigt - 1 || std::abs(top) >= m_ScrollView->viewRect()->rect().height;
}

void XGiftView::Recycle(int index) {
    Ref<Renderer> item;
    // An index whose item has already scrolled away is skipped, which lets Recycles pass every
    // remembered index.
    if (!m_ListItems || !m_ListItems->TryGetValue(index, item)) return;
    m_RecyclePool.push_back(item);
    m_ListItems->Remove(index);
    m_OnRecycleRenderer(item);
    m_OnRecycleRendererLua(item->instanceID());
    if (m_RecycleDeActive) {
        item->sceneObject()->SetActive(false);
        return;
    }
    // A tween left running would overwrite the scale set next.
    Tweens::Kill(item->transform());
    item->transform()->set_localScale(m_EndScale);
    item->transform()->set_localPosition(kParked);
}

void XGiftView::Recycles() {
    if (!m_ListItems) return;
    // The places name the items to pool, so they are dropped only after this loop. Whatever is
    // still listed has no remembered place and is destroyed.
    if (m_ListItemPositions)
        for (const int index : m_ListItemPositions->Keys()) Recycle(index);
    m_ListItemPositions.reset();
    for (const Ref<Renderer>& item : m_ListItems->Values()) DestroyItem(item);
    m_ListItems->Clear();
}

void XGiftView::DestroyItem(const Ref<Renderer>& item) {
    if (!item->sceneObject()) return;
    Tweens::Kill(item->transform());
    item->Destroy();
}

void XGiftView::RecyclesAll() {
    // Stopped first, so that no later step adds items to the emptied list.
    if (routine.IsRunning()) StopRoutine(routine);
    Recycles();
}

void XGiftView::ClearAll() {
    if (routine.IsRunning()) StopRoutine(routine);
    for (const Ref<Renderer>& item : std::exchange(m_RecyclePool, {})) item->Destroy();
    m_ListItemPositions.reset();
    if (!m_ListItems) return;
    for (const Ref<Renderer>& item : m_ListItems->Values()) DestroyItem(item);
    m_ListItems->Clear();
}

void XGiftView::OnDestroy() {
    // Only a template held by the asset cache is given back; one that is not stays untouched.
    if (m_Template && AssetCache::ContainsRawObject(m_Template)) {
        AssetUtility::DestroyAsset(m_Template, 0);
        m_Template = nullptr;
        m_TemplateAsset.clear();
    }
    if (m_ScrollView) m_ScrollView->onValueChanged.Remove(this, &XGiftView::OnScrollValueChanged);
    XView::OnDestroy();
    ClearAll();
    for (XListView::ListEvent* event : {&m_OnUpdateRenderer, &m_OnRecycleRenderer, &m_OnCreateRenderer}) event->Clear();
    m_OnUpdateRendererLua.Clear();
    m_OnRecycleRendererLua.Clear();
}

} // namespace XGUI
