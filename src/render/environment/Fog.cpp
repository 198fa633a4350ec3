/*
 * Publishes the height fog's range as shader globals and sets the linear fog through
 * RenderSettings.
 */
#include "render/environment/Fog.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

using namespace Engine;

namespace {

constexpr float kFarBelow = -10000;

WeakRef<HighFog> s_Latest;

void PublishRange(float start, float end) {
    Shader::globals()->SetFloat("_HFogStart", start);
    Shader::globals()->SetFloat("_HFogEnd", end);
}

} // namespace

Ref<HighFog> HighFog::Insatnce() {
    return s_Latest ? s_Latest.Lock() : nullptr;
}

void HighFog::OnCreate() {
    s_Latest = this;
}

void HighFog::OnUpdate() {
    // Lowers the stored start as well, so the range handed out never runs backwards.
    start = std::min(start, end);
    PublishRange(start, end);
}

void HighFog::OnDestroy() {
    // The globals keep their values after the object is gone, so the range is moved down to
    // -10000.
    PublishRange(kFarBelow, kFarBelow);
}

void FogSetting::OnEnable() {
    RenderSettings::set_fogColor(fogColor);
    RenderSettings::set_fogStartDistance(fogStartDistance);
    RenderSettings::set_fogEndDistance(fogEndDistance);
}
