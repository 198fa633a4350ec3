#pragma once

#include "engine/content/DataAsset.h"
#include "engine/render/Shader.h"

namespace Engine {

/// The shaders of the stack's own effects. A game keeps its effects' shaders in a class derived from this one.
class PostProcessResources : public DataAsset {
public:
    PostProcessResources() = default;

    /// Passes: 0 keeps what is brighter than "_Threshold" at half size, 1 halves with a blur, 2 adds "_BloomTex"
    /// over a larger copy, 3 adds "_BloomTex" times "_Intensity" to the picture.
    STORED Ref<Shader> bloom;
};

} // namespace Engine
