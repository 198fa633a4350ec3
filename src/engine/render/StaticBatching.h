#pragma once

#include "engine/base/Ref.h"

namespace Engine {

class SceneObject;

/// Merges geometry that does not move, so that neighbours with one material cost one draw call.
class StaticBatching {
public:
    /// Combines the mesh renderers below `root`, inactive ones too. Each is still culled, hidden and given materials by
    /// itself.
    static void Combine(const Ref<SceneObject>& root);
};

} // namespace Engine
