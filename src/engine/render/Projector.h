#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

/// Draws every renderer within its volume, which lies along its forward axis, once more with its own material. That
/// material's shader finds the projected texture coordinates through "_Projector".
class Projector : public Behaviour {
public:
    STORED Ref<Material> material;
    STORED bool orthographic = false;
    /// Half the height.
    STORED float orthographicSize = 10;
    STORED float fieldOfView = 60;
    STORED float aspectRatio = 1;
    STORED float nearClipPlane = 0.1f;
    STORED float farClipPlane = 100;
    /// A mask of the layers that are left alone.
    STORED int ignoreLayers = 0;

    HOST_ONLY static const std::vector<Projector*>& enabledProjectors();
    HOST_ONLY Matrix4x4 WorldToClip() const;
    /// The values that its draws add to the material's; valid until the next call.
    HOST_ONLY const PropertyTable& UpdateProperties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PropertyTable m_Properties;
};

} // namespace Engine
