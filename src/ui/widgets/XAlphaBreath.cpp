/*
 * Runs a two-phase timer every frame: elapsed time first uses up the pause, then drives the canvas
 * group's opacity across the range, and reaching an end restarts the timer in the other direction.
 */
#include "ui/widgets/XAlphaBreath.h"

#include "engine/base/Math.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"

using namespace Engine;

void XAlphaBreath::OnCreate() {
    m_CanvasGroup = GetOrAddComponent<CanvasGroup>();
    m_CanvasGroup->set_interactable(interactable);
    m_CanvasGroup->set_blocksRaycasts(blocksRaycasts);
    m_CanvasGroup->set_ignoreParentGroups(ignoreParentGroups);
    m_Alpha = alphaTween.y;
    m_CanvasGroup->set_alpha(m_Alpha);
}

void XAlphaBreath::OnUpdate() {
    m_Elapsed += Time::deltaTime();
    if (m_Elapsed <= delay || !m_CanvasGroup) return;
    // The pause is subtracted first: with a delay of 0.5 and a speed of 2, an elapsed time of 1.5
    // gives t = 0.5, halfway across.
    const float t = Math::Clamp01((m_Elapsed - delay) / speed);
    m_Alpha = isforward ? Math::Lerp(alphaTween.x, alphaTween.y, t) : Math::Lerp(alphaTween.y, alphaTween.x, t);
    // When both ends are equal, as by default, this holds on every step, so the direction keeps
    // flipping while the opacity stays put.
    if (isforward ? m_Alpha >= alphaTween.y : m_Alpha <= alphaTween.x) {
        // Each half of the cycle waits `delay` again.
        m_Elapsed = 0;
        isforward = !isforward;
    }
    m_CanvasGroup->set_alpha(m_Alpha);
}
