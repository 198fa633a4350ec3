#pragma once

#include "engine/ui/layout/LinearLayoutGroup.h"

namespace XGUI {

/// A row laid out by the toolkit whose items are copies of one template, made on demand and pooled when fewer are
/// wanted. Items keep the sibling order in which they were first made.
class XListHorizontalLayoutGroup : public Engine::HorizontalLayoutGroup {
public:
    /// One item object and the index it last served.
    struct LHItemData {
        Ref<Engine::SceneObject> sceneObject;
        int index = 0;
    };

    /// With the index that an item now serves.
    Engine::Callback<void(int)> onLuaEnableItem;
    /// With the index that a pooled item served.
    Engine::Callback<void(int)> onLuaDisableItem;

    /// Shows `num` items for indices 0 to num - 1, taking them from the pool or copying the template, and pools those
    /// beyond, the lowest index first.
    void Count(int num);
    /// The count last asked for.
    int GetCount() const { return m_count; }
    /// None unless the index is that of a shown item.
    Ref<Engine::SceneObject> GetObjByIndx(int index) const;
    /// An active item for the index: the first pooled one, or a new copy named "Item" and its number.
    LHItemData GetItem(int index);
    /// Deactivates the item and pools it.
    void PushItem(const LHItemData& item);

    /// How many copies of the template were ever made.
    int instanceNum() const { return m_InstanceNum; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    STORED Ref<Engine::SceneObject> m_Template;
    std::vector<LHItemData> loops;
    std::vector<LHItemData> totals;
    int m_count = 0;
    int m_InstanceNum = 0;
};

} // namespace XGUI
