#include "avatar/entity/BoundEffect.h"

#include "assets/GopManager.h"
#include "avatar/PartAssets.h"
#include "avatar/entity/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "engine/base/Strings.h"
#include "engine/render/TrailRenderer.h"

using namespace Engine;

void BoundEffect::CollectChildren() {
    children = root->GetChildren();
    if (!children.empty() && root->parent())
        EngineExtension::SetLayer(root, root->parent()->sceneObject()->layer(), true);
}

void BoundEffect::Release(const std::string& assetName) const {
    if (!root) return;
    for (const Ref<Transform>& child : children)
        if (child) child->SetParent(root, false);
    // A copy that has lost a child with its bone is of no use to the next owner.
    const auto isHome = [&](const Ref<Transform>& child) { return child && child->parent() == root; };
    if (std::ranges::all_of(children, isHome))
        ReturnToPool(GopManager::AvatarEffect, assetName, root);
    else
        ReturnToPool(GopManager::AvatarEffect, std::nullopt, root);
}

void BoundEffect::HangOnBone(const Ref<Transform>& child, const XAvatarPart& part) {
    Ref<Transform> bone = part.GetBone(Strings::Replace(child->name(), "_boneeff", ""));
    // The bone map may have been made while the child already hung in the skeleton.
    if (!bone || bone->IsChildOf(child)) bone = part.transformSkeleton();
    if (!bone) bone = part.transformMesh();
    if (bone) child->SetParent(bone, false);
}

void ShowTrails(const Ref<Transform>& root, bool shown) {
    for (const Ref<TrailRenderer>& trail : root->GetComponentsInChildren<TrailRenderer>(true))
        EngineExtension::SetActive(trail, shown);
}
