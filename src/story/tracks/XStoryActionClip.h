#pragma once

#include "story/tracks/XStoryActionBehaviour.h"

/// An action on a story's timeline: jump to a time or a marker, pause, or only tell the scripts, optionally waiting
/// for them to report its code as finished.
class XStoryActionClip : public Engine::PlayableAsset {
public:
    XStoryActionClip() = default;

    STORED SCRIPT_NAME("template") Ref<XStoryActionBehaviour> templateBehaviour = New<XStoryActionBehaviour>();
    STORED XStoryActionBehaviour::StoryAction storyAction = XStoryActionBehaviour::Marker;
    STORED XStoryActionBehaviour::Condition condition = XStoryActionBehaviour::Always;
    STORED std::string markerToJumpTo;
    STORED std::string markerLabel;
    /// Seconds of the timeline.
    STORED float timeToJumpTo = 0;
    /// Decimal text; empty means none (-1).
    STORED std::string luaActionCode;
    /// The code sent when the story is skipped; empty means `luaActionCode`.
    STORED std::string breakActionCode;
    /// Empty means "DO_ACTION".
    STORED std::string messageName;
    STORED bool breakNeedSendMsg = false;
    Ref<StoryActionControl> actionControl;

    Ref<Engine::Playable> CreatePlayable(const Ref<Engine::PlayableGraph>& graph,
                                         const Ref<Engine::SceneObject>& owner) override;
};

/// Runs the actions of a story action track, in input order, on each evaluated frame.
class XStoryActionMixerBehaviour : public Engine::PlayableBehaviour {
public:
    XStoryActionMixerBehaviour() = default;

    /// Marker labels to their clips' start times, in seconds; the first clip of a label wins.
    Ref<Engine::Map<std::string, double>> markerClips = New<Engine::Map<std::string, double>>();
    Engine::WeakRef<Engine::PlayableDirector> director;

protected:
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& info,
                      const Ref<Engine::Object>& playerData) override;

private:
    void Act(XStoryActionBehaviour& action, Engine::PlayableDirector& director);
    void Jump(XStoryActionBehaviour& action, Engine::PlayableDirector& director);
    /// Labels that are missing, each warned of once.
    std::vector<const XStoryActionBehaviour*> m_WarnedJumps;
};

/// A track of story actions. Its clips must all be action clips.
class XStoryActionTrack : public Engine::TrackAsset {
public:
    XStoryActionTrack() = default;

    Ref<Engine::Playable> CreateTrackMixer(const Ref<Engine::PlayableGraph>& graph,
                                           const Ref<Engine::SceneObject>& owner, int inputCount) override;
};
