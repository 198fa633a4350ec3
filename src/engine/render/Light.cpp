/*
 * Keeps a list of the enabled lights and picks from it the one that lights a layer or casts a
 * camera's shadows. Both choices run through Foremost with a different test, and the shadow test
 * itself asks ForLayer.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

EngineStatic<std::vector<Light*>> s_Enabled;

/// The sun if it qualifies, else the brightest light that does.
template <class Test> const Light* Foremost(Test&& qualifies) {
    const Light* sun = RenderSettings::sun().get();
    const auto brightness = [](const Light* light) { return light->color.grayscale() * light->intensity; };
    const Light* chosen = nullptr;
    // The sun wins only if it is found in this list, so a disabled one is passed over. Between
    // equally bright lights the one enabled first stays.
    for (const Light* light : *s_Enabled) {
        if (!qualifies(*light)) continue;
        if (light == sun) return light;
        if (!chosen || brightness(light) > brightness(chosen)) chosen = light;
    }
    return chosen;
}

bool Holds(int mask, int layer) {
    return Math::ShiftRight(mask, layer) & 1;
}

// A mask that holds the layer is not enough: the light must be the one chosen for it.
bool LightsAnyOf(const Light& light, int mask) {
    for (int layer = 0; layer < std::numeric_limits<uint32_t>::digits; ++layer) {
        if (Holds(mask, layer) && Light::ForLayer(layer) == &light) return true;
    }
    return false;
}

} // namespace

const Light* Light::ForLayer(int layer) {
    return Foremost([&](const Light& light) { return Holds(light.cullingMask, layer); });
}

const Light* Light::ForShadows(int cullingMask) {
    return Foremost([&](const Light& light) {
        return light.shadows != LightShadows::None && light.shadowStrength > 0 && LightsAnyOf(light, cullingMask);
    });
}

void Light::OnEnable() {
    s_Enabled->push_back(this);
}

void Light::OnDisable() {
    std::erase(*s_Enabled, this);
}

} // namespace Engine
