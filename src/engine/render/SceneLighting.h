#pragma once

#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"

namespace Engine {

/// The lightmaps of all loaded scenes, which renderers pick by `lightmapIndex`.
class Lightmaps {
public:
    static int count();
    /// None for an index outside the list, or in a gap that an unloaded scene left.
    static Ref<Texture2D> Get(int index);
};

/// How a scene is lit, as it was authored. When created it gives its scene these surroundings and appends its
/// lightmaps, which leave with it.
class SceneLighting : public Behaviour {
public:
    STORED Surroundings settings;
    STORED std::vector<Ref<Texture2D>> lightmaps;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Engine
