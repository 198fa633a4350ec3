/*
 * Follows the drop-down on its own object: the start subscribes and shows the object of the
 * current option, each change reads the value afresh and switches the objects, and destruction
 * unsubscribes. Without a drop-down nothing happens.
 */
#include "ui/controls/DropDownHelper.h"

#include "engine/ui/controls/Dropdown.h"

using namespace Engine;

void DropDownHelper::OnStart() {
    m_Dropdown = GetComponent<Dropdown>();
    if (!m_Dropdown) return;
    m_Dropdown->onValueChanged.Add(this, &DropDownHelper::OnDropSelecteChange);
    RefreshView(m_Dropdown->value());
}

void DropDownHelper::OnDestroy() {
    if (m_Dropdown) m_Dropdown->onValueChanged.Remove(this, &DropDownHelper::OnDropSelecteChange);
}

void DropDownHelper::RefreshView(int idx) {
    if (idx < 0 || size_t(idx) >= activeObjects.size()) return;
    for (size_t i = 0; i < activeObjects.size(); ++i)
        if (activeObjects[i]) activeObjects[i]->SetActive(i == size_t(idx));
}

void DropDownHelper::OnDropSelecteChange(int /*idx*/) {
    RefreshView(m_Dropdown->value());
}
