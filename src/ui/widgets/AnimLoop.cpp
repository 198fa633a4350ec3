/*
 * Builds one endless tween on the object's transform or image and ties it to the enable state:
 * enabling makes it if none is held and plays it, disabling pauses it, destroying kills it. A
 * pause therefore resumes between the same two ends.
 */
#include "ui/widgets/AnimLoop.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/graphics/Image.h"
#include "ui/widgets/TweenXExtension.h"

using namespace Engine;

Ref<Image> AnimLoop::AnimImage() {
    if (!animImage) animImage = GetComponent<Image>();
    return animImage;
}

void AnimLoop::OnEnable() {
    if (!m_Tweener) m_Tweener = MakeTweener();
    if (m_Tweener) m_Tweener->Play();
}

void AnimLoop::OnDisable() {
    if (m_Tweener) m_Tweener->Pause();
}

void AnimLoop::OnDestroy() {
    DropTweener();
}

void AnimLoop::InitAnim() {
    // The old tween must go first, as OnEnable makes one only when none is held.
    DropTweener();
    OnEnable();
}

Ref<Tween> AnimLoop::MakeTweener() {
    const Ref<Transform> go = animGo;
    Ref<Tween> tweener;
    switch (m_AnimLoopType) {
    case AnimLoopType::RotateZ:
        tweener = TweenXExtension::TweenLocalRotateZ(go, go->localEulerAngles().z + offset, time);
        break;
    case AnimLoopType::MoveY:
        tweener = TweenShortcuts::TweenLocalPositionY(*go, go->localPosition().y + offset, time);
        break;
    case AnimLoopType::MoveX:
        tweener = TweenShortcuts::TweenLocalPositionX(*go, go->localPosition().x + offset, time);
        break;
    default:
        // Leaves the tweener empty, so the next enable looks for an image again.
        if (!AnimImage()) return nullptr;
        tweener = TweenShortcuts::TweenColor(*AnimImage(), end_color, time);
        break;
    }
    // Handed over paused; OnEnable does the playing.
    return tweener->SetLoops(-1, looptime)->Pause();
}

void AnimLoop::DropTweener() {
    if (m_Tweener) m_Tweener->Kill();
    m_Tweener = nullptr;
}
