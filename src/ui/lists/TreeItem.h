#pragma once

#include "engine/base/Event.h"
#include "engine/base/Rect.h"
#include "engine/scene/SceneObject.h"

namespace XGUI {

class TreeItem;
class XButton;

/// One node of a tree view's data: what scripts give as JSON ("title", "multiple", "layerSele", "notclickCancel",
/// "list"), and where the view put it.
class TreeItemInfo : public Engine::Counted {
public:
    /// The row's caption.
    STORED std::string title;
    /// This node's children may be selected several at a time.
    STORED bool multiple = false;
    /// A selection among this node's children is exclusive within the children's whole layer.
    STORED bool layerSele = false;
    /// A click does not deselect a selected child of this node.
    STORED bool notclickCancel = false;
    /// The children, in display order.
    STORED std::vector<Ref<TreeItemInfo>> list;

    // Set by the view, whatever the text says.
    /// "0", "1" ... below the root, then "1_2", "1_2_0" ...
    std::string key;
    /// Among the siblings, from 0.
    int index = 0;
    /// In the flattened order, from 1; 0 for the root.
    int count = 0;
    /// 0 for the root.
    int layer = 0;
    WeakRef<TreeItemInfo> parent;
    WeakRef<TreeItem> parent_item;
};

/// The view's side of one row of a tree: whether it is open and selected, where it goes, and its object while it is
/// in view.
class TreeItem : public Engine::Counted {
public:
    /// The row is part of the flattened list, since its parent is open.
    bool isOpen = false;
    bool beSelected = false;
    /// Sibling indices of the selected children, in the order they were selected.
    std::vector<int> selectIndex;
    /// The row counts as in view wherever it is.
    bool forceShow = false;
    /// The row has an object.
    bool visible = false;
    /// Name and selection go to the object again at the next pass.
    bool needRefresh = false;
    /// The anchored position in the content.
    Engine::Vector2 fPosition;
    Ref<Engine::Transform> transfrom;
    Ref<Engine::SceneObject> sceneObject;
    /// The size while there is no object.
    Engine::Vector2 defaultSize = {100, 50};
    /// Room after the row: x in a row layout, y in a column.
    Engine::Vector2 gap;
    Ref<XButton> button;
    Engine::Callback<void(Ref<TreeItem> item)> onClick;

    Ref<TreeItemInfo> info() const { return m_info; }
    void set_info(const Ref<TreeItemInfo>& info);
    /// The button's own flag.
    bool enableSelect() const;
    void set_enableSelect(bool value);
    bool isSelected() const { return beSelected; }
    /// Also selects or deselects the button.
    void set_isSelected(bool value);
    /// From the object's size while there is one.
    float with() const;
    float height() const;

    /// Gives the row its object under `parent` and shows it. Nothing when it has one.
    void Show(const Ref<Engine::SceneObject>& object, const Ref<Engine::Transform>& parent, bool needEffect,
              Engine::Rect viewRect, bool fast);
    /// Puts the object in place: at once when `fast`; a first-level row slides in from below the view when
    /// `needEffect`; deeper rows fade in.
    void PlayShowEffect(const Ref<Engine::Transform>& parent, bool needEffect, Engine::Rect viewRect, bool fast);
    /// Lets go of the object and its button.
    void Hide();
    /// The first leaf below the row, descending through first children; its own node when it has none.
    Ref<TreeItemInfo> GetLastFirstInfo();
    /// Slides the object's local y to `fPosition.y` in 0.2 s.
    void ApplyTweenPos();
    void ApplyPos();

private:
    void OnClick();

    Ref<TreeItemInfo> m_info;
    Ref<TreeItemInfo> lastInfo;
};

} // namespace XGUI
