#pragma once

#include "engine/scene/Behaviour.h"

namespace XGUI {

class XButton;
class XImage;
class XMeshText;

/// On a tree row's template: switches between the looks of a row with children and a row without.
class XTreeNode : public Engine::Behaviour {
public:
    /// Shows the one pair of images and label and hides the other, and gives the button that highlight and label.
    /// Nothing without a button.
    void ChangeState(bool hasChild);

private:
    void OnCreate() override;

    STORED Ref<XButton> m_XButton;
    STORED Ref<XImage> m_Normal;
    STORED Ref<XImage> m_NormalSelect;
    STORED Ref<XImage> m_ChildNormal;
    STORED Ref<XImage> m_ChildNormalSelect;
    STORED Ref<XMeshText> m_NormalLabel;
    STORED Ref<XMeshText> m_ChildLabel;
};

} // namespace XGUI
