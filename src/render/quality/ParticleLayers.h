#pragma once

#include "engine/scene/SceneObject.h"
#include "render/QualityManager.h"

/// The numbers of the layers by which effects mark their detail. They rise from the finest to what always shows.
struct HOST_ONLY ParticleLayers {
    int high;
    int mid;
    int low;
    int sHide;

    /// Scripts may change them, through the world's settings.
    static ParticleLayers& Get();

    /// Shows or hides an object that lies on one of the layers. `None` hides it; an unknown level leaves it alone.
    void Apply(QualityManager::QualityLevel level, Engine::SceneObject& object) const;
};
