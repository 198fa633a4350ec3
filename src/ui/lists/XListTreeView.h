#pragma once

#include "engine/base/Map.h"
#include "engine/base/Rect.h"
#include "ui/lists/TreeItem.h"
#include "ui/views/XView.h"

#include <unordered_map>
#include <unordered_set>

namespace XGUI {

class XScrollRect;

/// The row template of one layer of a tree view.
class ListTreeObj : public Engine::Counted {
public:
    STORED SCRIPT_NAME("template") Ref<Engine::SceneObject> m_Template;
    /// The room after each row of the layer.
    STORED Engine::Vector2 gap;

    /// The template's size, read once.
    Engine::Vector2 size() const;
    Ref<Engine::Transform> transform() const;

private:
    STORED mutable Engine::Vector2 m_size;
    mutable Ref<Engine::Transform> m_rect;
};

/// A tree of categories and entries shown as one scrolling column, or row, of rows. Scripts give the whole tree as
/// JSON; selecting a row opens its children and deselecting closes its whole subtree. Only open rows in view have
/// objects, pooled per layer and made from that layer's template. Requests are batched into the next frame, and the
/// view scrolls to a row only after a frame that finished the layout.
class XListTreeView : public XView {
public:
    enum class Layout { Horizontal, Vertical };

    /// Row templates by layer: layer n uses entry n - 1, deeper layers the last one.
    STORED std::vector<Ref<ListTreeObj>> templates;
    STORED Ref<XScrollRect> m_scrollRect;
    STORED Ref<Engine::Transform> m_content;
    /// First-level rows slide into place.
    STORED bool m_needEffect = false;
    STORED Ref<Engine::Transform> m_viewPort;
    /// Selecting a row also selects its first leaf.
    STORED bool m_autoSelectFirst = false;
    /// Scrolls to a row when it becomes selected, or is shown selected.
    STORED bool m_scrollToSelect = false;
    /// Scrolls to a requested row even when it is in view.
    STORED bool m_forceScroll = false;
    /// Scrolling to a row centres it.
    STORED bool m_AutoScrollCenter = true;
    /// With the instance id of the clicked row's object.
    Engine::Callback<void(int instanceId)> onItemClick;
    /// With the instance id of a row's object and its selection; only for rows that have an object.
    Engine::Callback<void(int instanceId, bool selected)> onItemSelected;
    /// After each layout of the rows.
    Engine::Callback<void()> onItemPlayTween;
    /// With the key of a row that was shown or refreshed.
    Engine::Callback<void(std::string key)> onShowItem;
    /// With the instance id of the object of a row that closed, or of the rectangle of one that scrolled out of view.
    Engine::Callback<void(int instanceId)> onCircleItem;

    /// Does nothing.
    void ClearItems() {}
    /// The whole tree, as JSON, used in the next frame. The same text again only refreshes the shown rows. A text
    /// that is not JSON is refused with an error. Keys that it leaves out keep their values in the root.
    void SetData(const std::optional<std::string>& listJson);
    Ref<TreeItem> GetTreeItem(const std::string& key) const;
    /// Deselects every row in the next frame, and makes every layer clickable again.
    void CancelSelected();
    /// Selects the row from outside: its ancestors in the next outside step, the row itself in the one after.
    void SetSeleIndex(const std::optional<std::string>& key);
    /// Rows of that layer ignore clicks until CancelSelected. The flag is not read.
    void LayerNotClick(int layer, bool value);
    /// Lays the rows out again in the next frame.
    void ForceCountLayer();
    /// Scrolls to the row in the next outside step.
    void OnScrollToItem(const std::string& key);
    void ScrollToTop(float smoothTime);
    void ScrollToBottom(float smoothTime);

    void OnStart() override;
    void ClearEvent() override;
    void OnDestroy() override;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void Flatten();
    void Walk(const Ref<TreeItemInfo>& node, int index, const std::string& key, int layer,
              const Ref<TreeItemInfo>& parent, const Ref<TreeItem>& parentRow);
    void PruneSelection(TreeItem& row) const;
    void DropRow(const std::string& key, Ref<TreeItem> row);
    void ClearSelections();
    void VisibilityPass();
    void VisitRow(const std::string& key, const Ref<TreeItem>& row);
    bool InView(const TreeItem& row) const;
    void LayoutPass();
    void OutsideOperations();
    void ScrollToRow(const TreeItem& row);
    void SelectFromOutside(const Ref<TreeItem>& row);

    void OnSelected(const Ref<TreeItem>& row, bool force, bool report);
    void OpenChildren(const TreeItem& row, bool open, bool openGrandchildren);
    void Report(const TreeItem& row, bool selected);
    void OnItemClick(Ref<TreeItem> row);
    void OnScrolled(Engine::Vector2 normalizedPosition);
    void CalcViewRect();

    Ref<ListTreeObj> TemplateOf(int layer) const;
    Ref<Engine::SceneObject> TakeObject(int layer);
    void PoolObject(int layer, const Ref<Engine::SceneObject>& object);
    Ref<TreeItem> RowOf(const std::string& key) const;
    std::vector<Ref<TreeItem>> FlattenedRows() const;

    STORED Layout layout = Layout::Vertical;
    STORED float m_top = 0;
    STORED float m_botton = 0;
    STORED float m_right = 0;
    STORED float m_left = 0;

    Ref<Engine::Transform> m_transform;
    /// The band in view, in the content's terms: x from 0 to the width, y from 0 down to minus the height.
    Engine::Rect s_viewRect;
    bool validDatas = false;
    bool validView = false;
    bool validDraw = false;
    bool validUpdate = false;
    /// A redraw that a visibility pass asked for, which waits for the frame after it.
    bool m_DrawNextFrame = false;
    bool scrollDrag = false;
    std::string topKey = "topTree";
    Ref<TreeItemInfo> m_treeData;
    Engine::Map<std::string, Ref<TreeItem>> m_totalItem;
    std::unordered_set<std::string> m_totalKeys;
    std::vector<std::string> m_countKeys;
    std::optional<std::string> m_treeJson;
    int m_count = 0;
    Engine::Map<int, std::string> m_layerSelectMap;
    bool vaildCancelSelect = false;
    std::string valid_seleIndex_step1;
    std::string valid_seleIndex_step2;
    Engine::Map<int, bool> layerNotClickMap;
    std::unordered_map<int, std::vector<Ref<Engine::SceneObject>>> loops;
    std::vector<Ref<TreeItem>> loops2;
    Engine::Vector2 total_size;
    float olddelateY = 100;
    float dragYType = 1;
    std::string m_vaild_scrollToItm;
    bool vaild_scrollBotton = false;
    bool vaild_scrollTop = false;
    float smoothTime = 0;
};

} // namespace XGUI
