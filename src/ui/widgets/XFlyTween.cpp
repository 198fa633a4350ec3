/*
 * Launches the children with staggered delays, each driven by two tweens: an endless wobble and a
 * single move to the landing point. The child list is gathered on the first play and then reused,
 * so children added later join only after another getTweenTrans.
 */
#include "ui/widgets/XFlyTween.h"

#include "core/XLogger.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/widgets/TweenXExtension.h"

using namespace Engine;

namespace XGUI {

void XFlyTween::getTweenTrans() {
    tweenTranss.emplace();
    for (int i = 0; i < transform()->childCount(); ++i) tweenTranss->push_back(transform()->GetChild(i));
}

void XFlyTween::PlayFlyAnim(Callback<void()> action) {
    if (!tweenTranss) getTweenTrans();
    if (offsetList.size() < tweenTranss->size())
        XLogger::ERROR_Format("XFlyTween on {0}: offsetList has {1} entries for {2} children; the others start at the "
                              "origin",
                              sceneObject()->name(), offsetList.size(), tweenTranss->size());
    const Vector3 end = point->localPosition();
    for (size_t index = 0; index < tweenTranss->size(); ++index) {
        const Ref<Transform> child = (*tweenTranss)[index];
        if (!child) continue;
        // A replay may find the child still wobbling or in flight from the last one.
        TweenShortcuts::KillTweens(*child);
        // A child without an entry in offsetList starts exactly at the origin.
        const Vector3 offset = index < offsetList.size() ? offsetList[index] : Vector3();
        child->set_localPosition(origin->localPosition() + offset);
        child->sceneObject()->SetActive(true);
        child->set_eulerAngles(rotateStartVecter);
        TweenXExtension::TweenLocalRotateZ(child, rotateEndVecter, rotateduration)->SetLoops(-1, LoopType::Yoyo);
        TweenShortcuts::TweenLocalPosition(*child, end, moveduration)
            ->SetDelay(delayinterval * float(index + 1))
            ->OnComplete([child, action] {
                // The wobble loops without end, so landing has to stop it.
                TweenShortcuts::KillTweens(*child);
                child->sceneObject()->SetActive(false);
                action();
            });
    }
}

void XFlyTween::OnDestroy() {
    if (!tweenTranss) return;
    for (const Ref<Transform>& child : *tweenTranss)
        if (child) TweenShortcuts::KillTweens(*child);
}

} // namespace XGUI
