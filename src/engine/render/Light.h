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
    /// As far as QualitySettings::shadows allows.
    STORED LightShadows shadows = LightShadows::None;
    /// The share of the light that a shadow takes away, from 0 to 1.
    STORED float shadowStrength = 1;

    /// Null when no light shines on the layer.
    HOST_ONLY static const Light* ForLayer(int layer);
    /// The one light whose shadows a camera with this mask shows: among those that ask for shadows and shine on one of
    /// its layers, the sun, or else the brightest. Null when there is none.
    HOST_ONLY static const Light* ForShadows(int cullingMask);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
