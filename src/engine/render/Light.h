#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

enum class LightShadows { None, Hard, Soft };

/// A directional light, shining along its object's forward axis. Each draw is lit by one: among those whose mask holds
/// its layer, the scene's sun, or else the brightest.
class Light : public Behaviour {
public:
    STORED Color color = Color::white();
    STORED float intensity = 1;
    STORED int cullingMask = -1;
    /// For whoever projects this light's shadows; the renderer itself draws none.
    STORED LightShadows shadows = LightShadows::None;
    STORED float shadowStrength = 1;

    /// Null when no light shines on the layer.
    HOST_ONLY static const Light* ForLayer(int layer);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
