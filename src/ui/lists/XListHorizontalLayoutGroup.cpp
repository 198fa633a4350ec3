/*
 * Keeps `totals`, where position and index agree, at the length that Count asks for, and holds
 * spare copies in `loops`. Growing takes the oldest spare before copying the template, and
 * shrinking hands items back; each change is reported to the scripts by index.
 */
#include "ui/lists/XListHorizontalLayoutGroup.h"

#include "core/EngineExtension.h"

using namespace Engine;

namespace XGUI {

void XListHorizontalLayoutGroup::OnCreate() {
    HorizontalLayoutGroup::OnCreate();
    if (m_Template) m_Template->SetActive(false);
}

void XListHorizontalLayoutGroup::OnDestroy() {
    HorizontalLayoutGroup::OnDestroy();
    onLuaEnableItem = nullptr;
    onLuaDisableItem = nullptr;
}

void XListHorizontalLayoutGroup::Count(int num) {
    m_count = num;
    while (int(totals.size()) < num) {
        const int index = int(totals.size());
        totals.push_back(GetItem(index));
        // Raised after the item is stored, so the handler can already fetch it with GetObjByIndx.
        onLuaEnableItem(index);
    }
    while (int(totals.size()) > std::max(num, 0)) {
        // Copied before the erase, which moves the next item into this position: going from 5 to 3
        // pools index 3, then 4. A negative count empties the row.
        const LHItemData item = totals[std::size_t(std::max(num, 0))];
        totals.erase(totals.begin() + std::max(num, 0));
        PushItem(item);
    }
}

Ref<SceneObject> XListHorizontalLayoutGroup::GetObjByIndx(int index) const {
    if (index < 0 || index >= int(totals.size())) return nullptr;
    return totals[std::size_t(index)].sceneObject;
}

XListHorizontalLayoutGroup::LHItemData XListHorizontalLayoutGroup::GetItem(int index) {
    LHItemData item;
    if (loops.empty()) {
        item.sceneObject = m_Template->Instantiate();
        item.sceneObject->set_name("Item" + std::to_string(++m_InstanceNum));
        EngineExtension::SetParentOEx(item.sceneObject->transform(), transform());
    } else {
        item = loops.front();
        loops.erase(loops.begin());
    }
    // A spare still carries its old index, which may differ from the new one.
    item.index = index;
    item.sceneObject->SetActive(true);
    return item;
}

void XListHorizontalLayoutGroup::PushItem(const LHItemData& item) {
    item.sceneObject->SetActive(false);
    loops.push_back(item);
    onLuaDisableItem(item.index);
}

} // namespace XGUI
