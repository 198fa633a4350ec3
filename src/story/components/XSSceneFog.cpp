/*
 * Moves two pairs of fog distances through one coroutine that steps once per frame. The pairs read
 * at the start are the origin when entering and the goal when leaving, while the last pair blended
 * on the way in is the origin of the way back. A new request replaces the running blend.
 */
#include "story/components/XSSceneFog.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/Time.h"
#include "render/environment/Fog.h"
#include "story/components/StoryProgress.h"

using namespace Engine;

void XSSceneFog::OnStart() {
    oldSysFog = {RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance()};
    if (const Ref<HighFog> fog = HighFog::Insatnce()) oldHeightFog = {fog->start, fog->end};
}

void XSSceneFog::StartUpdate(bool enter, Vector2 sys, Vector2 height) {
    isEnter = enter;
    sysFog = sys;
    heightFog = height;
    StopRoutine(m_Blend);
    m_Blend = StartRoutine(Blend(), "Blend");
}

Routine XSSceneFog::Blend() {
    const float start = Time::time();
    const Ref<HighFog> fog = HighFog::Insatnce();
    for (;;) {
        const float p = Math::Clamp01(StoryProgress(curve, Time::time() - start, totalTime));
        const Vector2 linear = isEnter ? Vector2::Lerp(oldSysFog, sysFog, p) : Vector2::Lerp(curSysFog, oldSysFog, p);
        RenderSettings::set_fogStartDistance(linear.x);
        RenderSettings::set_fogEndDistance(linear.y);
        // Frozen while leaving, so the way back starts from one fixed point; entering from 10 to
        // 50, it holds 30 at p 0.5.
        if (isEnter) curSysFog = linear;
        if (fog) {
            const Vector2 height =
                isEnter ? Vector2::Lerp(oldHeightFog, heightFog, p) : Vector2::Lerp(curheightFog, oldHeightFog, p);
            fog->start = height.x;
            fog->end = height.y;
            if (isEnter) curheightFog = height;
        }
        if (p >= 1) co_return;
        co_await NextFrame();
    }
}

void XSSceneFog::OnDisable() {
    StopRoutine(m_Blend);
}
