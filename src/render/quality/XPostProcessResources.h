#pragma once

#include "engine/postprocess/PostProcessResources.h"

/// The stack's resources with the shaders of the client's own effects. Content ships one as "PostProcessResources".
class XPostProcessResources : public Engine::PostProcessResources {
public:
    XPostProcessResources() = default;

    /// Pass 0 of the greyscale.
    STORED Ref<Engine::Shader> grayScale;
    /// Passes 0 (the smear) and 1 (the mix over the picture) of the radial blur.
    STORED Ref<Engine::Shader> radiaBlur;
};
