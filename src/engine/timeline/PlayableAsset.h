#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/timeline/Playable.h"

namespace Engine {

class PlayableGraph;

/// What a clip can do beyond being on or off.
enum class ClipCaps { None = 0, Blending = 1 };

/// The asset of a clip: makes the clip's node each time a director builds its graph. The game's clip classes derive
/// from it, and their stored fields are the clip's settings.
class PlayableAsset : public Counted {
public:
    PlayableAsset() = default;

    /// With blending, a clip's weight ramps over its ease-in and ease-out; without, it is 1 inside the clip and 0
    /// outside.
    virtual ClipCaps clipCaps() const { return ClipCaps::None; }

    /// The clip's node, made in `graph`. `owner` is the director's scene object. The default node does nothing.
    virtual Ref<Playable> CreatePlayable(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& owner);
};

} // namespace Engine
