/*
 * Lets a set of images change to another variant of their sprites together. A node enters its
 * group's list as it is created and takes the current suffix at once; a later change of suffix
 * runs through that list, and each node builds its own sprite name from it.
 */
#include "ui/images/XImageGroup.h"

#include "assets/AssetUtility.h"
#include "engine/base/Format.h"
#include "engine/scene/SceneObject.h"
#include "ui/images/XImage.h"

using namespace Engine;

Ref<XGUI::XImageNode> XImageGroupStructure::EngineObject::ResolveNode() {
    // An authored node wins. Otherwise the one found beside the image is kept in the entry, so the
    // search ends once it has succeeded.
    if (const auto image = target.As<XGUI::XImage>(); !node && image) node = image->GetComponent<XGUI::XImageNode>();
    return node ? node : nullptr;
}

namespace XGUI {

void XImageNode::OnCreate() {
    image = GetComponent<XImage>();
    if (!imageGroup) return;
    imageGroup->RegisterGroup(this);
    ApplySuffix(imageGroup->nameSuffix());
}

void XImageNode::ApplySuffix(const std::string& suffix) {
    if (!image || suffix.empty()) return;
    const std::string variant = Format("{0}_{1}.png", imageName, suffix);
    image->set_spriteAssetName(AssetManagement::AssetUtility::Contains(variant) ? variant : imageName + ".png");
}

void XImageGroup::set_nameSuffix(const std::string& suffix) {
    if (suffix == m_nameSuffix) return;
    m_nameSuffix = suffix;
    ChangeImageSuffix();
}

void XImageGroup::ChangeImageSuffix() {
    const Ref self(this);
    // The index and the size read anew on each pass stay valid if the list grows while sprites are
    // changed.
    for (size_t i = 0; i < m_Objects.Members().size(); ++i)
        if (const Ref<XImageNode> node = m_Objects.Members()[i].ResolveNode()) node->ApplySuffix(m_nameSuffix);
}

bool XImageGroup::ContainNode(const Ref<XImageNode>& node) {
    // Compares resolved nodes, so an entry authored with just its image counts as the same member
    // and the node is not added twice.
    return node && std::ranges::any_of(m_Objects.Members(), [&](auto& entry) { return entry.ResolveNode() == node; });
}

void XImageGroup::RegisterGroup(const Ref<XImageNode>& node) {
    if (!ContainNode(node)) m_Objects.Members().emplace_back(node->sceneObject(), node);
}

} // namespace XGUI
