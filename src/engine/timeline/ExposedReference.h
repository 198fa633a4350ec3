#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class PlayableGraph;

/// A clip's reference to a scene object outside the timeline asset: a name in the director's table of exposed
/// references, so that each copy of a story finds its own objects.
struct ExposedReference {
    std::string exposedName;

    /// The object that the graph's director has under that name; none when it has none.
    Ref<SceneObject> Resolve(const Ref<PlayableGraph>& graph) const;
    /// The same object's transform.
    Ref<Transform> ResolveTransform(const Ref<PlayableGraph>& graph) const;
};

} // namespace Engine
