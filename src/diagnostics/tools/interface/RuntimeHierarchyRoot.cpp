/*
 * Connects the panel's close button when the panel starts; a click then destroys the object that
 * carries this component.
 */
#include "diagnostics/tools/interface/RuntimeHierarchyRoot.h"

#include "engine/ui/controls/Button.h"

using namespace Engine;

void RuntimeHierarchyRoot::OnStart() {
    m_CloseButton = transform()->Find("Button_close")->GetComponent<Button>();
    m_CloseButton->onClick.Add(this, &RuntimeHierarchyRoot::OnCloseClick);
}

void RuntimeHierarchyRoot::OnCloseClick() {
    sceneObject()->Destroy();
}
