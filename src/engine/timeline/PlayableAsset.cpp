/*
 * Gives clips whose class does not override CreatePlayable a node with the plain behaviour.
 */
#include "engine/timeline/PlayableAsset.h"

#include "engine/timeline/PlayableGraph.h"

namespace Engine {

Ref<Playable> PlayableAsset::CreatePlayable(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/) {
    return graph->CreatePlayable(New<PlayableBehaviour>());
}

} // namespace Engine
