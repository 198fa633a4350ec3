/*
 * Splits an effect's nodes into shown and parked ones for a quality level. Both update methods go
 * through ApplyTiers, which walks the five lists with the highest tier to show, and VisibleNodes
 * passes the nodes on to Park or Show. Park records a node's parent and pose, and Show relies on
 * that record to put the node back.
 */
#include "render/quality/XEffectVisible.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

constexpr int kShowsAll = -1;

void Show(const VSTransform& node) {
    // Without a recorded parent the node was not moved by Park, so it is only activated where it
    // is.
    if (node.parent) {
        node.transform->SetParent(node.parent);
        node.transform->SetLocalPose(node.localPosition, node.localRotation, node.localScale);
    }
    node.transform->sceneObject()->SetActive(true);
}

} // namespace

void XEffectVisible::UpdateQaulity(int curQulv) {
    if (curQulv != curQuaLevel) ApplyTiers(curQulv, curQulv);
}

void XEffectVisible::UpdateAvatarQaulity(int curQulv) {
    // Level 3 gives highest tier 4: High_nodes may show and Shigh_nodes are parked. Unlike
    // UpdateQaulity, this applies a repeated level again.
    ApplyTiers(curQulv, curQulv + 1);
}

void XEffectVisible::ApplyTiers(int level, int highestTier) {
    const Ref<XEffectVisible> self(this);
    curQuaLevel = level;
    VisibleNodes(Shigh_nodes, highestTier >= 5, level);
    VisibleNodes(High_nodes, highestTier >= 4, level);
    VisibleNodes(Middle_nodes, highestTier >= 3, level);
    VisibleNodes(Low_nodes, highestTier >= 2, level);
    VisibleNodes(Slow_nodes, true, level);
}

void XEffectVisible::VisibleNodes(Nodes nodes, bool bvisible, int cuQulv) {
    for (const Ref<VSTransform>& node : nodes) {
        if (!node || !node->transform) continue;
        if (entityType != kShowsAll && (!bvisible || node->hideScene)) {
            Park(*node, cuQulv);
        } else if (node->iHideLv > cuQulv) {
            return Log::Info(node->transform->name() + " 挂件重复 !");
        } else {
            Show(*node);
        }
    }
}

void XEffectVisible::Park(VSTransform& node, int level) {
    // A node parked twice in a row already sits under disableNods; recording again would lose its
    // real parent.
    if (!node.parent) {
        node.parent = node.transform->parent();
        node.localPosition = node.transform->localPosition();
        node.localRotation = node.transform->localRotation();
        node.localScale = node.transform->localScale();
    }
    if (!disableNods) {
        constexpr const char* kName = "disable_temp";
        const Ref<SceneObject> parking =
            sceneObject()->isTemplate() ? SceneObject::CreateTemplate(kName) : SceneObject::Create(kName);
        parking->SetActive(false);
        disableNods = parking->transform();
        disableNods->SetParent(transform());
    }
    node.iHideLv = level;
    node.transform->SetParent(disableNods);
    node.transform->sceneObject()->SetActive(false);
}
