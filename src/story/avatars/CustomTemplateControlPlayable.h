#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableGraph.h"

/// A node that owns one copy of a template for a graph: the copy is hidden until the node plays, hidden again when
/// the timeline pauses it, and outlives the graph unless its post-playback state says inactive (1).
class CustomTemplateControlPlayable : public Engine::PlayableBehaviour {
public:
    CustomTemplateControlPlayable() = default;

    /// 0 active, 1 inactive, 2 revert; only 1 destroys the copy with the graph.
    int postPlayback = 2;

    Ref<Engine::SceneObject> templateInstance() const { return m_Instance; }

    /// A new node of `graph`, connected to nothing, with a copy of `templateObject` under `parent`; none without a
    /// template.
    static Ref<Engine::Playable> Create(const Ref<Engine::PlayableGraph>& graph,
                                        const Ref<Engine::SceneObject>& templateObject,
                                        const Ref<Engine::Transform>& parent);
    /// Copies the template under `parent` with its local pose, named with " [Timeline]" and hidden. A second call
    /// keeps the first copy and logs a warning.
    Ref<Engine::SceneObject> Initialize(const Ref<Engine::SceneObject>& templateObject,
                                        const Ref<Engine::Transform>& parent);
    /// Nothing here saves a scene or lists objects for an editor, so there is nothing to mark.
    static void SetHideFlagsRecursive(const Ref<Engine::SceneObject>& object);

protected:
    void OnPlayableDestroy(Engine::Playable& playable) override;
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameData& info) override;

private:
    Ref<Engine::SceneObject> m_Instance;
};
