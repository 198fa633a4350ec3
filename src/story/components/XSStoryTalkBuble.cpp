/*
 * Places, turns, scales and fades one transform per update, by its distance from the camera.
 */
#include "story/components/XSStoryTalkBuble.h"

#include "engine/scene/Time.h"

using namespace Engine;

void XSStoryTalkBuble::OnUpdate() {
    if (!target || !camera) return;
    const Ref<Transform> self = transform();
    self->set_forward(camera->forward());
    self->set_position(target->TransformPoint(m_TargetNullOffeset));
    const float d = Vector3::Distance(camera->position(), self->position());
    // With the defaults, a distance of 35.6 gives 1 - 5 * 0.1 = 0.5, and from 40.6 on the result
    // is 0.
    const float fade = std::min(std::max(1 - std::max(d - FADE_DISTANCE, 0.0f) * FADE_THRESHOLD, 0.0f), alpha);
    const float size = std::min(sizeMax, d * SIZE_THRESHOLD);
    self->set_localScale(Vector3(size, size, size));
    if (!canvasGroup) return;
    canvasGroup->set_alpha(fadeSpeed > 0 ? Math::Lerp(canvasGroup->alpha(), fade, fadeSpeed * Time::deltaTime())
                                         : fade);
}
