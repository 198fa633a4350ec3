/*
 * Binds each node when its pieces become available and then redraws its lines on every update.
 * Whatever was found is stored in the node, so later frames skip the search, and a missing piece
 * is looked for again in the next frame.
 */
#include "story/components/XStoryLineEffect.h"

using namespace Engine;

void XStoryLineEffect::OnUpdate() {
    for (size_t i = 0; i < listNode.size(); ++i) HandEffect(listNode[i]);
}

void XStoryLineEffect::HandEffect(EffecstNode& node) {
    if (!node.end && control) node.end = control->GetSklPart("player", node.boneName);
    if (!node.end) return;
    if (!node.cons) {
        // A node that lacks its root, its "target" or the constraint is skipped for the frame, as a missing bone is.
        const Ref<Transform> target = node.tran ? node.tran->Find("target") : nullptr;
        node.cons = target ? target->GetComponent<ParentConstraint>() : nullptr;
        if (!node.cons) return;
    }
    if (node.cons->sourceCount() == 0) {
        node.cons->AddSource(node.end, 1);
        node.cons->isActive = true;
    }
    if (node.lineRenders.empty() && node.tran)
        node.lineRenders = node.tran->GetComponentsInChildren<LineRenderer>(true);
    if (node.lineRenders.empty()) return;
    // The constraint moves this transform, so its local position is read again each frame; the
    // line's other point stays at zero.
    const Vector3 start = node.cons->transform()->localPosition();
    for (const Ref<LineRenderer>& line : node.lineRenders) {
        if (!line) continue;
        line->set_positionCount(2);
        line->SetPosition(0, start);
        line->SetPosition(1, Vector3::zero());
    }
}
