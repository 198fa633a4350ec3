/*
 * Gives a track its length from its clips, and a default mixer with an empty behaviour for track
 * classes that do not make their own.
 */
#include "engine/timeline/TrackAsset.h"

#include "engine/timeline/PlayableGraph.h"

#include <algorithm>

namespace Engine {

double TrackAsset::end() const {
    double latest = 0;
    for (const Ref<TimelineClip>& clip : clips)
        if (clip) latest = std::max(latest, clip->end());
    return latest;
}

Ref<Playable> TrackAsset::CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/,
                                           int inputCount) {
    return graph->CreatePlayable(New<PlayableBehaviour>(), inputCount);
}

} // namespace Engine
