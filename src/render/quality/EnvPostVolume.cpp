/*
 * Polls the current environment and hands its target set's profile to the volume, so a change of
 * environment shows within five frames without any event to subscribe to.
 */
#include "render/quality/EnvPostVolume.h"

#include "engine/scene/Time.h"
#include "render/environment/XEnvironmentSetting.h"

using namespace Engine;

namespace {

constexpr int kFramesBetweenLooks = 5;

} // namespace

void EnvPostVolume::OnStart() {
    if (!ppv) ppv = GetComponent<PostProcessVolume>();
}

void EnvPostVolume::OnUpdate() {
    if (Time::frameCount() % kFramesBetweenLooks != 0 || !ppv) return;
    const Ref<XEnvironmentSetting> environment = XEnvironmentSetting::current();
    ppv->profile = environment && environment->toParameter ? environment->toParameter->postProfile : nullptr;
}
