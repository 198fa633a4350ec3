/*
 * Switches a tree row between two sets of images and labels by hiding one set before it shows the
 * other, and points the row's button at the parts now in use. A row starts with the look of one
 * without children.
 */
#include "ui/lists/XTreeNode.h"

#include "ui/controls/XButton.h"
#include "ui/images/XImage.h"
#include "ui/text/XMeshText.h"

namespace XGUI {

namespace {
void Show(const Ref<XImage>& image, bool visible) {
    if (image) image->set_visible(visible);
}
} // namespace

void XTreeNode::OnCreate() {
    ChangeState(false);
}

void XTreeNode::ChangeState(bool hasChild) {
    if (!m_XButton) return;
    const Ref<XImage> shown = hasChild ? m_Normal : m_ChildNormal;
    const Ref<XImage> shownSelect = hasChild ? m_NormalSelect : m_ChildNormalSelect;
    Show(hasChild ? m_ChildNormal : m_Normal, false);
    Show(hasChild ? m_ChildNormalSelect : m_NormalSelect, false);
    Show(shown, true);
    // Without a select image for the new look, the button keeps the highlight it had.
    if (shownSelect) {
        shownSelect->set_visible(true);
        m_XButton->set_selectedGraphic(shownSelect);
    }
    const Ref<XMeshText> emptied = hasChild ? m_ChildLabel : m_NormalLabel;
    if (emptied) emptied->set_text("");
    m_XButton->set_labelText(hasChild ? m_NormalLabel : m_ChildLabel);
}

} // namespace XGUI
