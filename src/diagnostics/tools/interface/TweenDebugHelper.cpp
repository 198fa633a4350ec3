/*
 * Asks the tween library for its live tweens, drops those without a usable component target, and
 * searches the view's subtree for each remaining target. The first match ends the search.
 */
#include "diagnostics/tools/interface/TweenDebugHelper.h"

#include "engine/tween/Tweens.h"

using namespace Engine;

std::vector<Ref<Tween>> TweenDebugHelper::activeTweens() {
    return Tweens::GetLive();
}

std::string TweenDebugHelper::CheckActiveTween(const Ref<Transform>& viewTrans) const {
    if (!viewTrans) return "";
    for (const Ref<Tween>& tween : activeTweens()) {
        // An empty entry and a target that is no component both end up null here and are skipped.
        const Ref<Component> target = tween ? tween->target().As<Component>() : nullptr;
        // Looks at the object's own switch only, so a target under an inactive parent still
        // counts.
        if (!target || !target->sceneObject()->activeSelf()) continue;
        if (const Ref<Behaviour> behaviour = target.As<Behaviour>(); behaviour && !behaviour->enabled()) continue;
        if (CheckChildRecursive(viewTrans, target->transform(), kDeepest)) return target->sceneObject()->name();
    }
    return "";
}

bool TweenDebugHelper::CheckIsChild(const Ref<Transform>& t1, const Ref<Transform>& t2) {
    return CheckChildRecursive(t1, t2, kDeepest);
}

bool TweenDebugHelper::CheckChildRecursive(const Ref<Transform>& t1, const Ref<Transform>& t2, int depth) {
    // The depth includes the starting level: at 1, only t1 itself is compared.
    if (depth <= 0) return false;
    if (t1 == t2) return true;
    for (int i = 0; i < t1->childCount(); ++i) {
        if (CheckChildRecursive(t1->GetChild(i), t2, depth - 1)) return true;
    }
    return false;
}
