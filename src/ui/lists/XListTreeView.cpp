/*
 * Flattens a JSON tree into keyed rows and keeps scene objects only for open rows in view. Most
 * public calls just set flags or pending keys, which OnUpdate uses up in a fixed order: new data
 * is flattened, selections are cleared, VisibilityPass hands out or pools objects, and LayoutPass
 * places the open rows. A frame with a layout ends there, so OutsideOperations, which scrolls and
 * selects on request, runs only in a frame without one. Clicks and outside selections meet in
 * OnSelected, which opens and closes subtrees and asks for another layout.
 */
#include "ui/lists/XListTreeView.h"

#include "engine/base/Json.h"
#include "engine/reflect/Serializer.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/graphics/RectMask.h"
#include "ui/controls/XButton.h"
#include "ui/lists/XScrollRect.h"

#include <algorithm>

using namespace Engine;

namespace XGUI {

namespace {

constexpr Vector2 kDefaultTemplateSize = {200, 20};
/// A move of the scroll rect at least this large shows new rows at once, without their effect.
constexpr float kFastScroll = 0.35f;
constexpr float kScrollToRowSeconds = 0.1f;

// Makes an anchored position an offset from the parent's top left corner, with y falling
// downwards. LayoutPass and InView count on this: a row 40 below the top is at y = -40.
void SetTopLeft(Transform& rect) {
    rect.set_anchorMin(Vector2(0, 1));
    rect.set_anchorMax(Vector2(0, 1));
    rect.set_pivot(Vector2(0, 1));
}

} // namespace

// Zero means not read yet, so a stored size other than zero wins over the template's, and once
// read, later changes of the template go unnoticed.
Vector2 ListTreeObj::size() const {
    if (m_size == Vector2::zero() && m_Template) m_size = transform()->sizeDelta();
    return m_size;
}

Ref<Transform> ListTreeObj::transform() const {
    if (!m_rect && m_Template) m_rect = m_Template->transform();
    return m_rect;
}

void XListTreeView::OnCreate() {
    XView::OnCreate();
    m_transform = transform();
    // Read before the anchors change. With both anchors at one point sizeDelta is the size itself,
    // which CalcViewRect and ScrollToRow rely on; with stretched anchors it would be the
    // difference from the parent's size.
    const Vector2 size = m_transform->rect().size();
    m_transform->set_anchorMin(Vector2(0.5f, 0.5f));
    m_transform->set_anchorMax(Vector2(0.5f, 0.5f));
    m_transform->set_pivot(Vector2(0.5f, 0.5f));
    m_transform->set_sizeDelta(size);
}

void XListTreeView::OnStart() {
    XView::OnStart();
    if (templates.empty()) {
        const Ref<SceneObject> row = SceneObject::Create("template");
        row->AddComponent<XButton>();
        row->transform()->SetParent(transform(), false);
        row->transform()->set_sizeDelta(kDefaultTemplateSize);
        // A model, not a row.
        row->SetActive(false);
        const Ref<ListTreeObj> entry = New<ListTreeObj>();
        entry->m_Template = row;
        templates.push_back(entry);
    }
    if (!m_viewPort) {
        const Ref<SceneObject> viewport = SceneObject::Create("ViewPort");
        viewport->transform()->SetParent(transform(), false);
        viewport->AddComponent<RectMask>();
        m_viewPort = viewport->transform();
    }
    m_viewPort->SetRect(Vector2(0, 0), Vector2(1, 1), Vector2(0, 1), Vector2::zero(), Vector2::zero());
    if (!m_content) {
        const Ref<SceneObject> content = SceneObject::Create("Content");
        content->transform()->SetParent(m_viewPort, false);
        if (!content->transform()->hasRect()) content->transform()->AddRect();
        m_content = content->transform();
    }
    SetTopLeft(*m_content);
    m_content->set_anchoredPosition(Vector2::zero());
    if (m_scrollRect && !m_scrollRect->onValueChanged.Contains({this, &XListTreeView::OnScrolled}))
        m_scrollRect->onValueChanged.Add(this, &XListTreeView::OnScrolled);
    CalcViewRect();
}

// Needs m_transform, so OnCreate must have run. A view of 200 by 400 gives x from 0 to 200 and y
// from 0 to -400.
void XListTreeView::CalcViewRect() {
    const Vector2 size = m_transform->sizeDelta();
    s_viewRect = Rect(0, 0, size.x, -size.y);
}

void XListTreeView::SetData(const std::optional<std::string>& listJson) {
    if (!listJson) return;
    // Refused here, so that the data shown stays and the script learns which text was wrong.
    Json::Parse(*listJson, "XListTreeView.SetData");
    if (!m_treeData) m_treeData = New<TreeItemInfo>();
    // The same text leaves the tree, the open rows and the selection alone. Only the latest text
    // is kept, so of several calls within a frame the last one counts.
    if (m_treeJson == listJson) {
        validUpdate = true;
    } else {
        m_treeJson = listJson;
        validDatas = true;
    }
    validDraw = true;
}

Ref<TreeItem> XListTreeView::GetTreeItem(const std::string& key) const {
    return RowOf(key);
}

Ref<TreeItem> XListTreeView::RowOf(const std::string& key) const {
    const Ref<TreeItem>* found = m_totalItem.Find(key);
    return found ? *found : nullptr;
}

// Also drops a selection still pending from SetSeleIndex, so a new key must be given after this
// call, not before it. Layers become clickable at once, while the rows are cleared in the next
// update.
void XListTreeView::CancelSelected() {
    vaildCancelSelect = true;
    validDraw = true;
    layerNotClickMap.Clear();
    valid_seleIndex_step1.clear();
    valid_seleIndex_step2.clear();
}

void XListTreeView::SetSeleIndex(const std::optional<std::string>& key) {
    if (key && !key->empty()) valid_seleIndex_step1 = *key;
}

void XListTreeView::LayerNotClick(int layer, bool /*value*/) {
    if (!layerNotClickMap.Find(layer)) layerNotClickMap.Set(layer, true);
}

void XListTreeView::ForceCountLayer() {
    validDraw = true;
}

void XListTreeView::OnScrollToItem(const std::string& key) {
    if (!key.empty()) m_vaild_scrollToItm = key;
}

void XListTreeView::ScrollToTop(float time) {
    vaild_scrollTop = true;
    smoothTime = time;
}

void XListTreeView::ScrollToBottom(float time) {
    vaild_scrollBotton = true;
    smoothTime = time;
}

void XListTreeView::OnUpdate() {
    const Ref self(this);
    if (std::exchange(m_DrawNextFrame, false)) validDraw = true;
    // Flattening comes before clearing, so that the clearing reaches the rows of the new tree.
    if (std::exchange(validDatas, false)) Flatten();
    if (std::exchange(vaildCancelSelect, false)) ClearSelections();
    if (std::exchange(validUpdate, false))
        for (const Ref<TreeItem>& row : FlattenedRows())
            if (row->isOpen && row->visible) row->needRefresh = true;
    if (validView || validDraw) {
        VisibilityPass();
        validView = false;
    }
    // A pass that shows or refreshes a row asks for one more layout in the next frame. After new
    // data, scrolling and selecting therefore wait until a layout frame has shown nothing new.
    if (validDraw) {
        LayoutPass();
        onItemPlayTween();
        validDraw = false;
        return;
    }
    OutsideOperations();
}

// ---- Data

void XListTreeView::Flatten() {
    const bool isRead = Guarded(this, "SetData", [&] { Serializer::Read(Json::Parse(*m_treeJson), *m_treeData); });
    if (!isRead) return;
    m_count = 0;
    m_totalKeys.clear();
    m_countKeys.clear();
    Walk(m_treeData, 0, topKey, 0, nullptr, nullptr);

    // An empty key tells OnSelected that the layer has no selected row. The rows dropped below
    // come after Walk, so they are reused by a later flattening, not by this one.
    for (auto& [layer, key] : m_layerSelectMap)
        if (!m_totalKeys.contains(key)) key.clear();
    for (const std::string& key : m_totalItem.Keys())
        if (!m_totalKeys.contains(key)) DropRow(key, m_totalItem[key]);
}

// Visits the tree depth first, in display order. The root has topKey and layer 0 and stays out of
// m_countKeys, so it is never laid out. Its children get the keys 0, 1 and so on, and the third
// child of 0 gets 0_2. Keys come from positions, so open state and selection stay with a place in
// the tree even if its content changes. Null children are skipped but still use up their number.
void XListTreeView::Walk(const Ref<TreeItemInfo>& node, int index, const std::string& key, int layer,
                         const Ref<TreeItemInfo>& parent, const Ref<TreeItem>& parentRow) {
    if (key != topKey) {
        ++m_count;
        m_countKeys.push_back(key);
    }
    node->key = key;
    node->index = index;
    node->parent = parent;
    node->count = m_count;
    node->layer = layer;
    if (parentRow) node->parent_item = parentRow;
    m_totalKeys.insert(key);

    Ref<TreeItem> row = RowOf(key);
    if (!row) {
        if (!loops2.empty()) {
            row = loops2.front();
            loops2.erase(loops2.begin());
        } else {
            row = New<TreeItem>();
        }
        if (key != topKey)
            if (const Ref<ListTreeObj> model = TemplateOf(layer)) {
                row->defaultSize = model->size();
                row->gap = model->gap;
            }
        m_totalItem.Set(key, row);
    }
    // No selectable row lies above the first level to open it, so it is open from the start;
    // deeper rows wait for their parent's selection.
    if (layer <= 1) row->isOpen = true;
    row->needRefresh = true;
    row->set_info(node);
    PruneSelection(*row);

    for (std::size_t i = 0; i < node->list.size(); ++i) {
        const Ref<TreeItemInfo> child = node->list[i];
        if (!child) continue;
        const std::string number = std::to_string(i);
        Walk(child, int(i), key == topKey ? number : key + "_" + number, layer + 1, node, row);
    }
}

// Drops selected positions that the new list no longer has. With three children a multiple
// selection of 0, 2 and 4 becomes 0 and 2, while a single selection survives only as exactly one
// index below 3.
void XListTreeView::PruneSelection(TreeItem& row) const {
    std::vector<int>& selected = row.selectIndex;
    const int children = int(row.info()->list.size());
    if (children == 0)
        selected.clear();
    else if (row.info()->multiple)
        std::erase_if(selected, [&](int index) { return index >= children; });
    else if (selected.size() != 1 || selected.front() >= children)
        selected.clear();
}

// Takes the row by value, since removing it from the map may release the map's reference. The
// object is pooled before set_info(nullptr), because the layer in the info chooses the pool.
void XListTreeView::DropRow(const std::string& key, Ref<TreeItem> row) {
    row->set_isSelected(false);
    row->isOpen = false;
    m_totalItem.Remove(key);
    if (row->sceneObject) PoolObject(row->info() ? row->info()->layer : 0, row->sceneObject);
    row->Hide();
    row->set_info(nullptr);
    loops2.push_back(row);
}

std::vector<Ref<TreeItem>> XListTreeView::FlattenedRows() const {
    std::vector<Ref<TreeItem>> rows;
    rows.reserve(m_countKeys.size());
    for (const std::string& key : m_countKeys)
        if (const Ref<TreeItem> row = RowOf(key)) rows.push_back(row);
    return rows;
}

// First-level rows stay open and deeper ones close. Pooled rows are cleared too, since Walk hands
// them out again. Before the first data there is no root and nothing to do.
void XListTreeView::ClearSelections() {
    const Ref<TreeItem> root = RowOf(topKey);
    if (!root) return;
    root->selectIndex.clear();
    for (const Ref<TreeItem>& pooled : loops2) {
        pooled->selectIndex.clear();
        pooled->set_isSelected(false);
    }
    for (const Ref<TreeItem>& row : FlattenedRows()) {
        row->selectIndex.clear();
        row->set_isSelected(false);
        if (row->info() && row->info()->layer > 1) row->isOpen = false;
        Report(*row, false);
    }
}

// ---- Passes

Ref<ListTreeObj> XListTreeView::TemplateOf(int layer) const {
    if (templates.empty() || layer < 1) return nullptr;
    return templates[std::size_t(std::min(layer, int(templates.size()))) - 1];
}

// Empty references in the pool are passed over. Making a new object needs a template, so the layer
// must be at least 1, as it is for the rows in m_countKeys.
Ref<SceneObject> XListTreeView::TakeObject(int layer) {
    std::vector<Ref<SceneObject>>& pool = loops[layer];
    while (!pool.empty()) {
        const Ref<SceneObject> object = pool.back();
        pool.pop_back();
        if (object) return object;
    }
    const Ref<ListTreeObj> model = TemplateOf(layer);
    const Ref<SceneObject> object = model->m_Template->Instantiate(m_content);
    SetTopLeft(*object->transform());
    return object;
}

void XListTreeView::PoolObject(int layer, const Ref<SceneObject>& object) {
    object->SetActive(false);
    loops[layer].push_back(object);
}

void XListTreeView::VisibilityPass() {
    std::vector<std::string> keys = m_countKeys;
    if (dragYType != 1) std::reverse(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        // A callback run by VisitRow may destroy the view, and OnDestroy lets go of the templates
        // and the content that the next row would need.
        if (IsDestroyed()) return;
        if (const Ref<TreeItem> row = RowOf(key)) VisitRow(key, row);
    }
}

// A closed row or one out of view gives its object back; an open one in view takes one or is
// refreshed. A row that has its object and needs no refresh is left alone, which lets repeated
// passes come to rest.
void XListTreeView::VisitRow(const std::string& key, const Ref<TreeItem>& row) {
    const int layer = row->info() ? row->info()->layer : 0;
    if (!row->isOpen) {
        if (!row->visible) return;
        const Ref<SceneObject> object = row->sceneObject;
        PoolObject(layer, object);
        row->Hide();
        onCircleItem(object->instanceId());
        return;
    }
    if (!InView(*row)) {
        if (!row->sceneObject) return;
        onCircleItem(row->transfrom->instanceId());
        PoolObject(layer, row->sceneObject);
        row->Hide();
        return;
    }
    if (row->sceneObject && !row->needRefresh) return;
    if (row->sceneObject) {
        row->needRefresh = false;
        row->sceneObject->set_name("Item-" + key);
        row->set_isSelected(row->beSelected);
    } else {
        const Ref<SceneObject> object = TakeObject(layer);
        object->set_name("Item-" + key);
        row->Show(object, m_content, m_needEffect, s_viewRect, scrollDrag);
        row->onClick = {this, &XListTreeView::OnItemClick};
    }
    onShowItem(key);
    if (row->beSelected) {
        Report(*row, true);
        if (m_scrollToSelect) m_vaild_scrollToItm = key;
    }
    m_DrawNextFrame = true;
}

// A row partly in view counts. With the content at y = 100, a row 20 high at -90 has p.y = 10,
// which is not above 0 + 20, so it is in; one at -60 has p.y = 40 and is out.
bool XListTreeView::InView(const TreeItem& row) const {
    if (row.forceShow) return true;
    const Vector2 p = m_content->anchoredPosition() + row.fPosition;
    return p.x >= s_viewRect.xMin() - row.with() && p.x <= s_viewRect.xMax() &&
           p.y <= s_viewRect.yMin() + row.height() && p.y >= s_viewRect.yMax();
}

// Closed rows take no room. In a vertical list with m_top 5, rows 20 high and a gap of 2, three
// rows lie at -5, -27 and -49. The gap after the last row counts too, so the height is 71 plus
// m_botton.
void XListTreeView::LayoutPass() {
    Vector2 total(m_left, m_top);
    for (const Ref<TreeItem>& row : FlattenedRows()) {
        if (!row->isOpen) continue;
        if (layout == Layout::Vertical) {
            row->fPosition = Vector2(0, -total.y);
            total.x = std::max(total.x, row->with() + m_left);
            total.y += row->height() + row->gap.y;
        } else {
            row->fPosition = Vector2(total.x, 0);
            total.x += row->with() + row->gap.x;
            total.y = std::max(total.y, row->height() + m_top);
        }
        if (m_needEffect && row->info() && row->info()->layer == 1)
            row->ApplyTweenPos();
        else
            row->ApplyPos();
    }
    total += Vector2(m_right, m_botton);
    total_size = total;
    m_content->set_sizeDelta(total);
}

// At most one scroll is made: a known row goes before the top, and the top before the bottom. All
// three requests are then dropped, done or not, so a key without a row is not tried again.
void XListTreeView::OutsideOperations() {
    const Ref<TreeItem> target = m_vaild_scrollToItm.empty() ? nullptr : RowOf(m_vaild_scrollToItm);
    const Vector2 own = m_transform->sizeDelta();
    if (target) {
        if (!target->visible || m_forceScroll) ScrollToRow(*target);
    } else if (vaild_scrollTop) {
        if (m_scrollRect)
            m_scrollRect->ScrollToTop(smoothTime);
        else
            m_content->set_anchoredPosition(Vector2::zero());
    } else if (vaild_scrollBotton) {
        if (m_scrollRect)
            m_scrollRect->ScrollToBottom(smoothTime);
        else
            m_content->set_anchoredPosition(Vector2(total_size.x - own.x, total_size.y - own.y));
    }
    m_vaild_scrollToItm.clear();
    vaild_scrollTop = false;
    vaild_scrollBotton = false;

    // Step two is handled before step one, so a key passed on below waits for a later outside
    // step. By then any layout caused by selecting its ancestors has been made.
    if (const std::string second = std::exchange(valid_seleIndex_step2, {}); !second.empty())
        if (const Ref<TreeItem> row = RowOf(second)) {
            OnSelected(row, true, true);
            if (m_scrollToSelect) m_vaild_scrollToItm = second;
        }
    if (const std::string first = std::exchange(valid_seleIndex_step1, {}); !first.empty())
        if (const Ref<TreeItem> row = RowOf(first)) {
            SelectFromOutside(row);
            valid_seleIndex_step2 = first;
        }
}

// Works out the content's position, not the row's. In a vertical view 400 high, a row at y = -500
// puts the content at 500, or at 300 with m_AutoScrollCenter, which brings the row's top edge to
// the middle.
void XListTreeView::ScrollToRow(const TreeItem& row) {
    const float halfHeight = m_transform->sizeDelta().y * 0.5f;
    const Vector2 target(layout == Layout::Horizontal ? -row.fPosition.x : row.fPosition.x,
                         -(row.fPosition.y + (m_AutoScrollCenter ? halfHeight : 0)));
    if (m_scrollRect)
        m_scrollRect->ScrollToPosition(target, kScrollToRowSeconds);
    else
        m_content->set_anchoredPosition(target);
}

// Goes from the parent up to layer 1. Force leaves ancestors that are already selected as they are
// instead of toggling them off. The row itself is only opened here.
void XListTreeView::SelectFromOutside(const Ref<TreeItem>& row) {
    row->isOpen = true;
    for (Ref<TreeItemInfo> up = row->info() ? row->info()->parent.Lock() : nullptr; up && up->layer > 0;
         up = up->parent.Lock())
        if (const Ref<TreeItem> ancestor = RowOf(up->key)) OnSelected(ancestor, true, true);
}

// ---- Selection

void XListTreeView::OnSelected(const Ref<TreeItem>& row, bool force, bool report) {
    const Ref<TreeItemInfo> node = row->info();
    const Ref<TreeItemInfo> parentNode = node ? node->parent.Lock() : nullptr;
    const Ref<TreeItem> parentRow = node ? node->parent_item.Lock() : nullptr;
    if (!parentNode || !parentRow) return;
    const bool wasSelected = row->beSelected;
    if (wasSelected && (parentNode->notclickCancel || force)) return;
    const bool toggleOff = wasSelected && !force;

    // The parent decides how rows exclude each other: layerSele keeps one row per layer, even
    // across parents, multiple lets siblings add up, and otherwise a new row replaces its selected
    // sibling.
    if (parentNode->layerSele) {
        std::string& chosen = m_layerSelectMap[node->layer];
        if (toggleOff) {
            row->set_isSelected(false);
            OpenChildren(*row, false, false);
            chosen.clear();
        } else {
            if (const Ref<TreeItem> other = chosen.empty() ? nullptr : RowOf(chosen)) {
                other->set_isSelected(false);
                OpenChildren(*other, false, false);
                if (report) Report(*other, false);
            }
            row->set_isSelected(true);
            m_layerSelectMap[node->layer] = node->key;
        }
    } else if (parentNode->multiple) {
        std::vector<int>& selected = parentRow->selectIndex;
        if (toggleOff) {
            if (const auto found = std::find(selected.begin(), selected.end(), node->index); found != selected.end())
                selected.erase(found);
            row->set_isSelected(false);
        } else {
            selected.push_back(node->index);
            row->set_isSelected(true);
        }
    } else if (toggleOff) {
        row->set_isSelected(false);
        parentRow->selectIndex.clear();
    } else {
        for (const int sibling : std::vector(parentRow->selectIndex)) {
            if (sibling < 0 || sibling >= int(parentNode->list.size()) || !parentNode->list[std::size_t(sibling)])
                continue;
            if (const Ref<TreeItem> other = RowOf(parentNode->list[std::size_t(sibling)]->key)) {
                other->set_isSelected(false);
                OpenChildren(*other, false, false);
                if (report) Report(*other, false);
            }
        }
        parentRow->selectIndex = {node->index};
        row->set_isSelected(true);
    }

    OpenChildren(*row, row->beSelected, false);
    if (report) Report(*row, row->beSelected);
    if (m_scrollToSelect && row->beSelected) m_vaild_scrollToItm = node->key;
    validDraw = true;
}

// Closing also deselects, and goes down the whole subtree without a Report for those rows. Opening
// from OnSelected reaches only the direct children.
void XListTreeView::OpenChildren(const TreeItem& row, bool open, bool openGrandchildren) {
    if (!row.info()) return;
    for (const Ref<TreeItemInfo>& child : row.info()->list) {
        const Ref<TreeItem> childRow = child ? RowOf(child->key) : nullptr;
        if (!childRow) continue;
        childRow->isOpen = open;
        if (!open) childRow->set_isSelected(false);
        if (child->list.empty()) continue;
        if (!open)
            OpenChildren(*childRow, false, false);
        else if (openGrandchildren)
            OpenChildren(*childRow, true, true);
    }
}

void XListTreeView::Report(const TreeItem& row, bool selected) {
    if (row.sceneObject) onItemSelected(row.sceneObject->instanceId(), selected);
}

// The click is reported before the checks, so rows that ignore selection still send it. The first
// leaf goes through valid_seleIndex_step1, so the rows between are selected and opened before it.
void XListTreeView::OnItemClick(Ref<TreeItem> row) {
    if (row->sceneObject) onItemClick(row->sceneObject->instanceId());
    const int layer = row->info() ? row->info()->layer : 0;
    if ((row->button && !row->button->enableSelect) || layerNotClickMap.Find(layer)) return;
    OnSelected(row, false, true);
    if (!m_autoSelectFirst || !row->beSelected) return;
    const Ref<TreeItemInfo> leaf = row->GetLastFirstInfo();
    const Ref<TreeItem> leafRow = leaf ? RowOf(leaf->key) : nullptr;
    if (leafRow && !leafRow->beSelected) valid_seleIndex_step1 = leaf->key;
}

void XListTreeView::OnScrolled(Vector2 normalizedPosition) {
    if (m_countKeys.empty()) return;
    CalcViewRect();
    // A move from 0.4 to 0.5 gives 1, and VisibilityPass then goes in display order; otherwise it
    // goes backwards.
    dragYType = normalizedPosition.y > olddelateY ? 1 : 2;
    olddelateY = normalizedPosition.y;
    validView = true;
    scrollDrag = m_scrollRect && m_scrollRect->PostionOffes >= kFastScroll;
}

// ---- Clearing

void XListTreeView::ClearEvent() {
    XView::ClearEvent();
    // Only this view's listener: the scroll rect's own and others' stay.
    if (m_scrollRect) m_scrollRect->onValueChanged.Remove(this, &XListTreeView::OnScrolled);
    onItemClick = nullptr;
    onItemSelected = nullptr;
    onItemPlayTween = nullptr;
    onShowItem = nullptr;
    onCircleItem = nullptr;
}

void XListTreeView::OnDestroy() {
    // Holds the view until the end, since clearing the rows' hooks below may drop the last
    // references to it.
    const Ref self(this);
    XView::OnDestroy();
    // A row's click hook holds the view, and a row that a script still holds is not let go of with the view.
    for (auto& [key, row] : m_totalItem) row->onClick = nullptr;
    m_viewPort = nullptr;
    m_scrollRect = nullptr;
    m_content = nullptr;
    templates.clear();
}

} // namespace XGUI
