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
    while (int(m_Totals.size()) < num) {
        const int index = int(m_Totals.size());
        m_Totals.push_back(GetItem(index));
        onLuaEnableItem(index);
    }
    while (int(m_Totals.size()) > std::max(num, 0)) {
        const LHItemData item = m_Totals[std::size_t(std::max(num, 0))];
        m_Totals.erase(m_Totals.begin() + std::max(num, 0));
        PushItem(item);
    }
}

Ref<SceneObject> XListHorizontalLayoutGroup::GetObjByIndx(int index) const {
    if (index < 0 || index >= int(m_Totals.size())) return nullptr;
    return m_Totals[std::size_t(index)].sceneObject;
}

XListHorizontalLayoutGroup::LHItemData XListHorizontalLayoutGroup::GetItem(int index) {
    LHItemData item;
    if (m_Loops.empty()) {
        item.sceneObject = m_Template->Instantiate();
        item.sceneObject->set_name("Item" + std::to_string(++m_InstanceNum));
        EngineExtension::SetParentOEx(item.sceneObject->transform(), transform());
    } else {
        item = m_Loops.front();
        m_Loops.erase(m_Loops.begin());
    }
    item.index = index;
    item.sceneObject->SetActive(true);
    return item;
}

void XListHorizontalLayoutGroup::PushItem(const LHItemData& item) {
    item.sceneObject->SetActive(false);
    m_Loops.push_back(item);
    onLuaDisableItem(item.index);
}

} // namespace XGUI
