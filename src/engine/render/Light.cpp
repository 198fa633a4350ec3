#include "engine/render/Light.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

EngineStatic<std::vector<Light*>> s_Enabled;

} // namespace

const Light* Light::ForLayer(int layer) {
    const Light* sun = RenderSettings::sun().get();
    const auto brightness = [](const Light* light) { return light->color.grayscale() * light->intensity; };
    const Light* chosen = nullptr;
    for (const Light* light : *s_Enabled) {
        if (!(Math::ShiftRight(light->cullingMask, layer) & 1)) continue;
        if (light == sun) return light;
        if (!chosen || brightness(light) > brightness(chosen)) chosen = light;
    }
    return chosen;
}

void Light::OnEnable() {
    s_Enabled->push_back(this);
}

void Light::OnDisable() {
    std::erase(*s_Enabled, this);
}

} // namespace Engine
