/*
 * Flips one flag at each click and brings the panel and the arrow in line with it, by short tweens
 * or at once. The start does not apply the flag, so the stored value must match how the scene is
 * laid out.
 */
#include "ui/controls/SkillTopButtonHelper.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/controls/Button.h"
#include "ui/UIExtension.h"

using namespace Engine;

void SkillTopButtonHelper::OnStart() {
    UIExtension::AddClickEvent(GetComponent<Button>(), {this, &SkillTopButtonHelper::Flip});
}

void SkillTopButtonHelper::Flip() {
    m_Hide = !m_Hide;
    if (isTween)
        Slide();
    else
        Switch();
}

void SkillTopButtonHelper::Slide() {
    constexpr float kSeconds = 0.1f;
    if (tweenRect) TweenShortcuts::TweenAnchoredPosition(*tweenRect, m_Hide ? hidePos : showPos, kSeconds);
    if (m_Arrow) TweenShortcuts::TweenLocalRotation(*m_Arrow, m_Hide ? arrowHideAngle : arrowShowAngle, kSeconds);
}

void SkillTopButtonHelper::Switch() {
    if (m_ActiveObject) m_ActiveObject->SetActive(!m_Hide);
    // The stored arrow angles serve the slide alone.
    if (m_Arrow) m_Arrow->set_localEulerAngles({0, 0, m_Hide ? 90.0f : 0.0f});
}
