#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

/// Plays a timeline on the objects that its tables bind. Each director plays its own copy of its asset, made when it
/// is created, so that what a story changes in its timeline stays with that story.
///
/// Play builds the graph inside the call; the director then advances by the game step in the timeline phase of each
/// frame and evaluates its outputs in order. Hooks and scripts may write the time, pause, stop, play or destroy the
/// director during an evaluation: teardown and rebuild wait until the evaluation has returned. Disabling the director,
/// or hiding its object, pauses it; enabling it resumes what was playing.
class PlayableDirector : public Behaviour {
public:
    enum class State { None, Playing, Paused };
    /// What happens at the end: stop there, hold the last frame, or start again.
    enum class WrapMode { None, Hold, Loop };

    STORED bool playOnAwake = true;
    STORED WrapMode extrapolationMode = WrapMode::None;
    /// Tracks by their path of names ("talk1/player") to the scene object or component that they drive. The graph reads
    /// it when it is built; SetGenericBinding also reaches a graph that plays.
    STORED Ref<Map<std::string, Ref<Object>>> bindings = New<Map<std::string, Ref<Object>>>();
    /// The objects that clips refer to by name.
    STORED Ref<Map<std::string, Ref<SceneObject>>> exposedReferences = New<Map<std::string, Ref<SceneObject>>>();

    /// Raised once when a graph is torn down by Stop or at the end, not when the director is destroyed.
    Event<void(Ref<PlayableDirector> director)> stopped;

    /// The director's own copy once it is created, else the shared asset.
    Ref<TimelineAsset> playableAsset() const { return m_Asset ? m_Asset : m_PlayableAsset; }
    /// Stops, and plays a copy of the new asset from then on.
    void set_playableAsset(const Ref<TimelineAsset>& asset);
    Ref<PlayableGraph> playableGraph() const { return m_Graph; }

    State state() const { return m_State; }
    /// Seconds. A time written during an evaluation is used by the next one; it sticks while stopped or paused.
    double time() const { return m_Time; }
    void set_time(double seconds);
    double duration() const;

    /// Builds the graph when there is none and plays from the time, or from 0 when that is at or past the end.
    /// Resumes when paused; does nothing while playing.
    void Play();
    void Pause();
    void Resume();
    /// Tears the graph down and raises `stopped`; the time stays where it is.
    void Stop();

    void SetGenericBinding(const Ref<TrackAsset>& track, const Ref<Object>& value);
    /// The object bound to the track by its path, or none.
    Ref<Object> GetGenericBinding(const Ref<TrackAsset>& track) const;
    void SetReferenceValue(const std::string& name, const Ref<SceneObject>& value);
    Ref<SceneObject> GetReferenceValue(const std::string& name) const;

    /// One step of the timeline phase.
    HOST_ONLY void Tick(float deltaTime);

private:
    /// A clip's place as the graph was built: what every evaluation needs, without asking the clip.
    struct ClipTiming {
        double start = 0, end = 0, easeIn = 0, easeOut = 0;
        bool blends = false;

        float WeightAt(double time) const;
        double LocalTimeAt(double time) const;
    };
    struct Output {
        Ref<TrackAsset> track;
        std::string path;
        Ref<Playable> mixer;
        /// Where the track's clips begin in `m_Timings`, and how many it has.
        size_t firstClip = 0, clipCount = 0;
        Ref<Object> bound;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The copy of the asset holds the story's objects, and they hold the director.
    void ReleaseResources() override;

    void Build();
    void AddOutputs(const Ref<TrackAsset>& track, const std::string& parentPath);
    void AddOutput(const Ref<TrackAsset>& track, std::string path);
    void Evaluate(float deltaTime);
    void SettleAfterEvaluation();
    void TearDown(bool raiseStopped);

    STORED SCRIPT_NAME("playableAsset") Ref<TimelineAsset> m_PlayableAsset;
    Ref<TimelineAsset> m_Asset;
    Ref<PlayableGraph> m_Graph;
    std::vector<Output> m_Outputs;
    /// The clips of all outputs, one track after another. Like the outputs, it keeps its room from one graph to the
    /// next, so that a story played again does not allocate them again.
    std::vector<ClipTiming> m_Timings;
    /// Room for the copy of a track's clips that building one output walks; empty while a build uses it.
    std::vector<Ref<TimelineClip>> m_SpareClips;
    State m_State = State::None;
    double m_Time = 0;
    /// The asset's duration when the graph was built.
    double m_Duration = 0;
    bool m_IsFirstEvaluation = false;
    bool m_IsEvaluating = false;
    bool m_IsTeardownPending = false;
    bool m_RaisesStopped = false;
    bool m_IsPlayPending = false;
    bool m_ResumesOnEnable = false;
    /// While a track's mixer is made, the track and its path, so that its binding is found without a search of the
    /// whole timeline.
    const TrackAsset* m_BuildingTrack = nullptr;
    const std::string* m_BuildingPath = nullptr;
};

} // namespace Engine
