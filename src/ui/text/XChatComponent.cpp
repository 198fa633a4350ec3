/*
 * Stacks chat items under one another in a scroll content and keeps objects for those near the
 * view. InsertItem finds or loads a template, takes a parked object or makes one, lets the update
 * event fill it and has CalculatePos measure and place it. Place and size then stay in a record
 * per insert index, from which OnVisualization parks objects that leave the view and brings items
 * back through InsertItem. While a template loads, inserts wait in a list that CheckInsertOrder
 * replays. Insert indices should rise one by one, because an item is placed under the one with the
 * index before it.
 */
#include "ui/text/XChatComponent.h"

#include "assets/AssetCache.h"
#include "assets/AssetUtility.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/layout/Layout.h"
#include "ui/UIAdpat.h"
#include "ui/lists/XScrollRect.h"
#include "ui/text/XInlineText.h"

#include <algorithm>
#include <cmath>

using namespace Engine;
using namespace AssetManagement;

namespace XGUI {

namespace {

constexpr const char* kChildTemplatePrefix = "cell_tpl";
constexpr const char* kTemplateExtension = ".prefab";
/// The down arrow hides this close to the bottom.
constexpr float kArrowThreshold = 0.05f;

} // namespace

// ---- Item objects ----

void XChatComponent::XChatNode::SetData(int templateIndex, const Ref<SceneObject>& object,
                                        const Ref<SceneObject>& templateObject) {
    m_SceneObject = object;
    m_Transform = object->transform();
    m_InstanceID = object->instanceId();
    m_TemplateIdex = templateIndex;
    m_Transform->set_localScale(Vector3::one());
    m_Transform->set_anchoredPosition({0, 0});
    object->set_name(std::to_string(m_InstanceID));
    // Active reads the template's size from here each time the object is reused.
    if (!m_OriginRectTransform) m_OriginRectTransform = templateObject->transform();
    m_hreftext = object->GetComponentInChildren<EmojiText::XInlineText>(true);
    object->SetActive(true);
}

// A reused object still has the size of its last item, so the template's size is put back before
// the rebuild measures the new content. A known size skips that measuring. Only y is set; x and z
// stay as they are.
void XChatComponent::XChatNode::Active(int idx, float posY, Vector2 size) {
    if (m_SceneObject) {
        if (m_OriginRectTransform) m_Transform->set_sizeDelta(m_OriginRectTransform->sizeDelta());
        if (size == Vector2()) {
            Layout::RebuildNow(m_Transform);
        } else {
            m_Transform->set_sizeDelta(size);
        }
        const Vector3 position = m_Transform->localPosition();
        m_Transform->set_localPosition({position.x, posY, position.z});
    }
    m_Index = idx;
}

// Heights grow downwards while y falls: under an item at y -120 that is 40 high, this one goes to
// -160.
void XChatComponent::XChatNode::CalculatePos(Vector3 previousPosition, Vector2 previousSize) {
    m_Transform->set_localPosition({m_Transform->localPosition().x, previousPosition.y - previousSize.y, 0});
}

// The object stays active and is merely moved far away; Active brings it back by setting y again.
void XChatComponent::XChatNode::Recycle() {
    const Vector3 position = m_Transform->localPosition();
    m_Transform->set_localPosition({position.x, kParkedY, position.z});
    if (m_hreftext) m_hreftext->set_text("");
}

void XChatComponent::XChatNode::Destroy() {
    if (m_SceneObject) m_SceneObject->Destroy();
}

// ---- The list ----

Ref<XScrollRect> XChatComponent::scrollRect() const {
    if (!m_scrollRect) m_scrollRect = GetComponent<XScrollRect>();
    return m_scrollRect;
}

Ref<Transform> XChatComponent::rectTransform() const {
    if (!m_rectTransform) m_rectTransform = transform();
    return m_rectTransform;
}

Ref<Transform> XChatComponent::content() const {
    const Ref<XScrollRect> scroll = scrollRect();
    if (!scroll || !scroll->content) Fail("chat list {0}: its scroll rect has no content", sceneObject()->name());
    return scroll->content;
}

void XChatComponent::OnStart() {
    XView::OnStart();
    if (const Ref<XScrollRect> scroll = scrollRect())
        scroll->onValueChanged.Add({this, &XChatComponent::OnScrollValueChanged});
}

// Null when the item is parked, dropped or not yet inserted. Only the live list is searched,
// because a parked node keeps its last index and would match wrongly.
Ref<XChatComponent::XChatNode> XChatComponent::LiveNode(int insertIndex) const {
    for (const Ref<XChatNode>& node : *m_ListItems)
        if (node->index() == insertIndex) return node;
    return nullptr;
}

bool XChatComponent::InsertItem(int templateIndex, int insertIndex) {
    // Without a name prefix the template is a child of the content, looked up at its first use and
    // then kept: template 2 is the child "cell_tpl2".
    if (!m_templateObjDic->ContainsKey(templateIndex) && m_fontName.empty())
        if (const Ref<Transform> child = content()->Find(kChildTemplatePrefix + std::to_string(templateIndex)))
            m_templateObjDic->Set(templateIndex, child->sceneObject());
    const Ref<SceneObject>* found = m_templateObjDic->Find(templateIndex);
    const Ref<SceneObject> itemTemplate = found ? *found : nullptr;
    // One pending load holds back every insert, even one whose template is ready. If item 7 waits
    // for its template, item 8 has to wait as well, since it is placed under item 7. ContainOrder
    // keeps a second item of the same template from starting a second load.
    if (!itemTemplate || loadingCount != 0) {
        // A template that is here only waits for the other loads.
        if (!itemTemplate && !ContainOrder(templateIndex)) LoadTemplateAsset(templateIndex);
        m_insertOrder->Add({templateIndex, insertIndex});
        return false;
    }

    Ref<NodeQueue>& queue = (*m_RecyclePool)[templateIndex];
    if (!queue) queue = New<NodeQueue>();
    Ref<XChatNode> node;
    if (queue->Count() == 0) {
        const Ref<SceneObject> object = itemTemplate->Instantiate(content());
        object->transform()->SetAsFirstSibling();
        node = New<XChatNode>();
        node->SetData(templateIndex, object, itemTemplate);
        m_OnCreateRenderer(node);
    } else {
        node = (*queue)[0];
        queue->RemoveAt(0);
    }

    // An item with a record is coming back into view: it takes its recorded place and size, and
    // the limit does not apply, as no item is added.
    if (const Ref<XChatRecycleData>* record = m_chatRecycleList->Find(insertIndex)) {
        node->Active(insertIndex, (*record)->pos.y, (*record)->size);
    } else {
        // Runs before the new record is added, so that the count ends at the limit: with a limit
        // of 100 and 100 records, one goes and one comes.
        ApplyLimit();
        const auto data = New<XChatRecycleData>();
        data->templateIndex = templateIndex;
        data->insertIndex = insertIndex;
        m_chatRecycleList->Set(insertIndex, data);
        node->Active(insertIndex, 0, {0, 0});
    }
    m_ListItems->Add(node);
    // The handler fills the object here, before CalculatePos measures it; in the other order the
    // height would be that of the unfilled object.
    m_OnUpdateRendererLua(node->instanceID());
    CalculatePos(isScroll, insertIndex);
    return true;
}

// Drops the item with the smallest insert index once the limit is reached, then moves the rest up
// to close the gap. With heights 40, 30 and 50 at y 0, -40 and -70, dropping the first puts the
// others at 0 and -30 and leaves a content height of 80. A limit of 0 or less means none.
void XChatComponent::ApplyLimit() {
    if (m_limitNum <= 0 || m_chatRecycleList->Count() < m_limitNum) return;
    int oldest = std::numeric_limits<int>::max();
    for (const auto& [index, record] : *m_chatRecycleList) oldest = std::min(oldest, index);
    m_chatRecycleList->Remove(oldest);
    m_OnRemoveRendererLua(oldest);
    if (const Ref<XChatNode> node = LiveNode(oldest)) pushToPool(node);

    contentSizeY = 0;
    Ref<XChatRecycleData> previous;
    const int left = m_chatRecycleList->Count();
    // Covers as many indices after the dropped one as there are records left; an index without a
    // record is passed over.
    for (int j = oldest + 1; j <= oldest + left; ++j) {
        const Ref<XChatRecycleData>* record = m_chatRecycleList->Find(j);
        if (!record) continue;
        (*record)->pos.y = previous ? previous->pos.y - previous->size.y : 0;
        if (const Ref<XChatNode> node = LiveNode(j)) node->Active(j, std::round((*record)->pos.y), (*record)->size);
        contentSizeY += (*record)->size.y;
        previous = *record;
    }
}

void XChatComponent::JumpToEnd() {
    const Ref<XScrollRect> scroll = scrollRect();
    if (!scroll) return;
    if (m_ScorllToTop) {
        scroll->ScrollToTop(0);
    } else {
        scroll->ScrollToBottom(0);
    }
}

// Measures and places a new item once. An item that is already placed returns at the first test,
// so bringing one back through InsertItem neither adds its height to the content again nor
// recurses any further.
void XChatComponent::CalculatePos(bool scroll, int insertIndex) {
    const Ref<XChatRecycleData>* record = m_chatRecycleList->Find(insertIndex);
    if (insertIndex == -1 || (record && (*record)->isCalculatePos)) return;
    isScroll = scroll;
    if (m_ListItems->Count() == 0 || loadingCount != 0) return;
    if (isScroll) JumpToEnd();
    // The new item has no place yet, so this pass cannot park it before it is measured.
    OnVisualization();

    const Ref<XChatNode> current = LiveNode(insertIndex);
    if (!current) return;
    Layout::RebuildNow(current->rectTransform());
    if (current->hreftext()) current->hreftext()->SetAllDirty();
    if (const Ref<XChatNode> previous = LiveNode(insertIndex - 1)) {
        current->CalculatePos(previous->rectTransform()->localPosition(), previous->rectTransform()->sizeDelta());
    } else if (const Ref<XChatRecycleData>* placed = m_chatRecycleList->Find(insertIndex - 1);
               placed && (*placed)->isCalculatePos) {
        // A parked predecessor still has its place.
        current->CalculatePos((*placed)->pos, (*placed)->size);
    } else {
        // With no placed predecessor the item starts the stack, at y 0.
        current->CalculatePos({}, {});
    }

    contentSizeY += current->rectTransform()->sizeDelta().y;
    // The content is at least as high as the list itself: two items of 40 and 30 in a list 300
    // high give 300, not 70.
    content()->SetSizeWithCurrentAnchors(RectAxis::Vertical, std::max(contentSizeY, rectTransform()->rect().height));
    // Copies the places and sizes of the live objects into their records, which are all that
    // remains of an item once its object is parked. From here on the new item counts as placed.
    for (const Ref<XChatNode>& node : *m_ListItems)
        if (const Ref<XChatRecycleData>* known = m_chatRecycleList->Find(node->index())) {
            (*known)->pos = node->rectTransform()->localPosition();
            (*known)->size = node->rectTransform()->sizeDelta();
            (*known)->isCalculatePos = true;
        }
    // The content has just grown, so the end reached by the first jump is no longer the end.
    if (isScroll) JumpToEnd();
    OnVisualization();
}

void XChatComponent::OnVisualization() {
    const Ref<XScrollRect> scroll = scrollRect();
    const Ref<Transform> viewport = scroll && scroll->viewport ? scroll->viewport : rectTransform();
    const Ref<Transform> items = content();
    const float scale = UIAdpat::AdpTargetScale();
    // An item keeps its object while its y, seen from the viewport, lies between low and high.
    // With a viewport 600 high, a scale of 1 and the default margins, that is from -800 to 150.
    const float low = -viewport->rect().height - float(m_upHide) * scale;
    const float high = float(m_lowerHide) * scale;
    const auto viewY = [&](Vector3 position) {
        return viewport->InverseTransformPoint(items->TransformPoint(position)).y;
    };

    std::vector<Ref<XChatNode>> toPark;
    std::vector<int> shown;
    for (const Ref<XChatNode>& node : *m_ListItems) {
        const Ref<XChatRecycleData>* record = m_chatRecycleList->Find(node->index());
        if (!record || !(*record)->isCalculatePos) continue;
        const float y = viewY((*record)->pos);
        if (y < low || y > high) {
            toPark.push_back(node);
        } else {
            shown.push_back(node->index());
        }
    }
    // Parked after the loop, because pushToPool removes nodes from the list that the loop walks.
    // It also comes before the reveals below, which can then reuse these objects.
    for (const Ref<XChatNode>& node : toPark) pushToPool(node);
    if (shown.empty()) {
        // Nothing in view to start from: every placed record is looked at.
        std::vector<Ref<XChatRecycleData>> records;
        // Copied first, since showing an item runs event handlers, and these may change the
        // records.
        for (const auto& [index, record] : *m_chatRecycleList) records.push_back(record);
        for (const Ref<XChatRecycleData>& record : records) {
            if (!record->isCalculatePos || LiveNode(record->insertIndex)) continue;
            const float y = viewY(record->pos);
            if (y >= low && y <= high) popFromPool(record);
        }
        return;
    }
    // Items stack downwards in the order of their insert indices, so those in view follow one another: the search goes
    // out from the lines shown until it meets a placed record out of view, and costs what the view holds rather than
    // what the chat holds.
    const auto reveal = [&](int index) {
        const Ref<XChatRecycleData>* found = m_chatRecycleList->Find(index);
        if (!found) return false;
        const Ref<XChatRecycleData> record = *found;
        // An item not yet placed has no position to judge by, so the search goes on past it.
        if (!record->isCalculatePos) return true;
        const float y = viewY(record->pos);
        if (y < low || y > high) return false;
        if (!LiveNode(index)) popFromPool(record);
        return true;
    };
    // With items 5 and 8 shown, this tries 6 and 7, then 4 and on downwards, then 9 and on
    // upwards. A missing record ends a direction too.
    const auto [lowest, highest] = std::ranges::minmax(shown);
    for (int index = lowest + 1; index < highest; ++index) reveal(index);
    for (int index = lowest - 1; reveal(index); --index) {
    }
    for (int index = highest + 1; reveal(index); ++index) {
    }
}

// The queue is chosen by template index, so an object is reused only for items of its own
// template.
void XChatComponent::pushToPool(const Ref<XChatNode>& chatNode) {
    m_ListItems->Remove(chatNode);
    Ref<NodeQueue>& queue = (*m_RecyclePool)[chatNode->templateIndex()];
    if (!queue) queue = New<NodeQueue>();
    queue->Add(chatNode);
    chatNode->Recycle();
}

void XChatComponent::popFromPool(const Ref<XChatRecycleData>& recycleData) {
    InsertItem(recycleData->templateIndex, recycleData->insertIndex);
}

// With heights 40, 30 and 50 for items 0 to 2, index 3 gives 70. Dropped items have no record and
// add nothing.
Vector2 XChatComponent::GetItemPositionByIndex(int index) const {
    if (index < 0) return {0, 0};
    float sum = 0;
    for (const auto& [insertIndex, record] : *m_chatRecycleList)
        if (insertIndex < index - 1) sum += record->size.y;
    return {0, sum};
}

void XChatComponent::ScrollToIndex(int index, float smoothTime) {
    if (const Ref<XScrollRect> scroll = scrollRect())
        scroll->ScrollToPosition(GetItemPositionByIndex(index), smoothTime);
}

void XChatComponent::LoadTemplateAsset(int templateIndex) {
    // Raised before the routine starts, because the routine itself takes it back when its load
    // ends, in success or failure.
    ++loadingCount;
    StartRoutine(LoadRoutine(templateIndex));
}

Routine XChatComponent::LoadRoutine(int templateIndex) {
    const std::string name = Format("{0}{1}", m_fontName, templateIndex) + kTemplateExtension;
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(name);
    if (loader) co_await loader;
    --loadingCount;
    if (loader && loader->Error().empty() && loader->GetRawObject().As<SceneObject>()) {
        // One reference, which the list gives back when it is destroyed.
        m_templateObjDic->Set(templateIndex, loader->GetRawObject<SceneObject>());
    } else {
        Log::Info("chat list {0}: the template {1} did not load: {2}", sceneObject()->name(), name,
                  loader ? loader->Error() : std::string("it could not be started"));
        // Its lines are dropped, so that the other templates go on; a later line tries the load again.
        std::erase_if(m_insertOrder->items,
                      [&](const XChatInsertData& data) { return data.templateIndex == templateIndex; });
    }
    CheckInsertOrder(templateIndex);
}

bool XChatComponent::ContainOrder(int templateIndex) const {
    return std::ranges::any_of(*m_insertOrder,
                               [&](const XChatInsertData& data) { return data.templateIndex == templateIndex; });
}

// Replays the waiting inserts of all templates in their order, once the last load has ended.
void XChatComponent::CheckInsertOrder(int /*templateIndex*/) {
    if (loadingCount > 0) return;
    // The list is emptied before the replay, because InsertItem may put an item back into it when
    // another load has to start.
    const std::vector<XChatInsertData> waiting = std::exchange(m_insertOrder->items, {});
    for (const XChatInsertData& data : waiting) InsertItem(data.templateIndex, data.insertIndex);
}

void XChatComponent::OnScrollValueChanged(Vector2 /*delta*/) {
    scrolling = true;
    OnVisualization();
    scrolling = false;
    VisibleArrow();
}

void XChatComponent::VisibleArrow() {
    if (!m_DownArrow) return;
    const Ref<XScrollRect> scroll = scrollRect();
    // CalculatePos makes the content at least as high as the list, so a chat that fits gives equal
    // heights and no arrow.
    const bool taller = content()->rect().height > rectTransform()->rect().height;
    m_DownArrow->SetActive(taller && scroll && scroll->verticalNormalizedPosition() > kArrowThreshold);
}

void XChatComponent::ClearAll() {
    StopAllRoutines();
    // Stopped routines no longer take their loads off the count, and a count left above zero would
    // make every later insert wait.
    loadingCount = 0;
    // A copy, because pushToPool removes each node from the live list during the walk.
    const std::vector<Ref<XChatNode>> live = m_ListItems->items;
    for (const Ref<XChatNode>& node : live) {
        const Ref<XChatRecycleData>* record = m_chatRecycleList->Find(node->index());
        if (record && (*record)->isCalculatePos) pushToPool(node);
    }
    m_insertOrder->Clear();
    m_ListItems->Clear();
    m_chatRecycleList->Clear();
    contentSizeY = 0;
}

void XChatComponent::ClearEvent() {
    XView::ClearEvent();
    m_OnCreateRenderer.Clear();
    m_OnUpdateRendererLua.Clear();
    m_OnRecycleRendererLua.Clear();
    m_OnRemoveRendererLua.Clear();
}

void XChatComponent::ClearAllOnDestroy() {
    for (const auto& [index, queue] : *m_RecyclePool)
        for (const Ref<XChatNode>& node : *queue) node->Destroy();
    for (const Ref<XChatNode>& node : *m_ListItems) node->Destroy();
    m_RecyclePool->Clear();
    m_ListItems->Clear();
    m_insertOrder->Clear();
    // Only templates held by the asset cache are given back; a template that is a child of the
    // content was not loaded here.
    for (const auto& [index, itemTemplate] : *m_templateObjDic)
        if (itemTemplate && AssetCache::ContainsRawObject(itemTemplate)) AssetUtility::DestroyAsset(itemTemplate, 0);
    m_templateObjDic->Clear();
}

void XChatComponent::OnDestroy() {
    ClearEvent();
    ClearAllOnDestroy();
    XView::OnDestroy();
}

} // namespace XGUI
