#pragma once

#include "engine/base/BlockPool.h"
#include "engine/reflect/Copy.h"
#include "engine/scene/Object.h"

namespace Engine {

class Playable;

/// Whether the timeline that a node belongs to is moving.
enum class PlayState { Paused, Playing };

/// What a node is told about the frame that it takes part in.
struct FrameData {
    /// Game seconds since the previous evaluation; 0 on the first one.
    float deltaTime = 0;
    /// The node's weight in the input that it feeds; 1 for a track's mixer.
    float weight = 1;
    PlayState effectivePlayState = PlayState::Playing;
};

/// What a node of a timeline's graph does: the game's tracks and clips derive their nodes' work from this.
///
/// The hooks run on the main thread, inside the director's evaluation or its Play, Pause and Stop. A hook that fails
/// is logged with the class of its behaviour, and the others still run.
class PlayableBehaviour : public Counted {
public:
    PlayableBehaviour() = default;

    /// Each node of a graph has a behaviour of its own, made and freed with it.
    HOST_ONLY static void* operator new(size_t size) { return BlockPool::Take(size); }
    HOST_ONLY static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

    /// A new behaviour of the class of `source`, with its stored fields: how a clip makes each node from its template.
    template <class T> HOST_ONLY static Ref<T> CopyOf(const T& source) {
        const Ref<T> copy = New<T>();
        Reflect::Copier copier;
        copier.Pair(const_cast<T&>(source), *copy);
        copier.CopyStored(const_cast<T&>(source), *copy);
        return copy;
    }

protected:
    friend class Playable;
    friend class PlayableGraph;

    /// Once, when the graph starts, before any play hook.
    virtual void OnGraphStart(Playable& /*playable*/) {}
    /// The node starts to play: when the graph starts, and when the director resumes.
    virtual void OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*info*/) {}
    /// The node stops playing: when the director pauses, and before its destruction.
    virtual void OnBehaviourPause(Playable& /*playable*/, const FrameData& /*info*/) {}
    /// Once per evaluation. `playerData` is what the director binds to the node's track, or none. The default tells
    /// the graph that the behaviour has nothing to do per frame, so that it is not asked again; an override does not
    /// call it.
    virtual void ProcessFrame(Playable& /*playable*/, const FrameData& /*info*/, const Ref<Object>& /*playerData*/) {
        m_IgnoresFrames = true;
    }
    /// Once, when the graph is torn down.
    virtual void OnPlayableDestroy(Playable& /*playable*/) {}

private:
    bool m_IgnoresFrames = false;
};

} // namespace Engine
