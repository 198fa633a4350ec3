#pragma once

#include "engine/render/Renderer.h"

/// The lightmap of the renderer on its object. It is applied at the start, once an additive load has corrected it.
class RendererLightmapData : public Engine::Behaviour {
public:
    STORED int lightmapIndex = 0;
    STORED Engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};

private:
    void OnStart() override {
        if (const auto renderer = GetComponent<Engine::Renderer>()) {
            renderer->lightmapIndex = lightmapIndex;
            renderer->lightmapScaleOffset = lightmapScaleOffset;
        }
    }
};
