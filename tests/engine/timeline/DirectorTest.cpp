/*
 * Tests how a director builds, evaluates, pauses and tears down a playable graph, by comparing a
 * journal of callbacks line by line. AddClip puts recording clips on the fixture's track,
 * MakeDirector hands the timeline to a director, and Play turns the clips into Recorder nodes that
 * write to the journal. Take returns the lines and empties the journal, so each comparison covers
 * just what happened since the last one. Time moves 0.25 seconds a step, and the first step after
 * Play evaluates the starting time without advancing.
 */
#include "engine/scene/Time.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Writes what its node is told into a shared journal.
class Recorder : public PlayableBehaviour {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    std::function<void(Playable&)> onFrame;

protected:
    void OnGraphStart(Playable&) override { Note("start"); }
    void OnBehaviourPlay(Playable&, const FrameData&) override { Note("play"); }
    void OnBehaviourPause(Playable&, const FrameData&) override { Note("pause"); }
    void ProcessFrame(Playable& playable, const FrameData& info, const Ref<Object>&) override {
        Note(fmt::format("frame {:.2f} {:.2f}", info.weight, playable.GetTime()));
        // Runs after the note, so the frame line comes before whatever the hook sets off.
        if (onFrame) onFrame(playable);
    }
    void OnPlayableDestroy(Playable&) override { Note("destroy"); }

private:
    void Note(const std::string& what) { journal->push_back(label + " " + what); }
};

// Hands its label, journal and hook to a new Recorder each time a graph is built. A hook must
// therefore be set before Play, and it is carried into the next graph after a restart.
class RecordedClip : public PlayableAsset {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    ClipCaps caps = ClipCaps::None;
    std::function<void(Playable&)> onFrame;

    ClipCaps clipCaps() const override { return caps; }
    Ref<Playable> CreatePlayable(const Ref<PlayableGraph>& graph, const Ref<SceneObject>&) override {
        const Ref<Recorder> recorder = New<Recorder>();
        recorder->label = label;
        recorder->journal = journal;
        recorder->onFrame = onFrame;
        return graph->CreatePlayable(recorder);
    }
};

class Director : public Testing::EngineFixture {
protected:
    Director() {
        Time::set_steppedDelta(0.25);
        asset = New<TimelineAsset>();
        track = New<TrackAsset>();
        track->name = "main";
        asset->tracks.push_back(track);
    }

    ~Director() override {
        // Tearing down the graph makes recorders write through their raw journal pointer, so it
        // has to happen while the journal member still exists. Tests that destroyed the object
        // themselves leave nothing to do here.
        if (director && director->sceneObject()) director->sceneObject()->DestroyImmediate();
    }

    // Adds to whatever the track member points at; a test can swap that member to fill another
    // track.
    Ref<RecordedClip> AddClip(double start, double duration, const std::string& label) {
        const Ref<TimelineClip> clip = New<TimelineClip>();
        clip->start = start;
        clip->duration = duration;
        const Ref<RecordedClip> recorded = New<RecordedClip>();
        recorded->label = label;
        recorded->journal = &journal;
        clip->asset = recorded;
        track->clips.push_back(clip);
        return recorded;
    }

    Ref<PlayableDirector> MakeDirector(PlayableDirector::WrapMode wrap = PlayableDirector::WrapMode::None) {
        const Ref<SceneObject> object = SceneObject::Create("Story");
        // Inactive during setup, so that waking finds playOnAwake already off and the asset
        // assigned.
        object->SetActive(false);
        director = object->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->extrapolationMode = wrap;
        director->set_playableAsset(asset);
        object->SetActive(true);
        // Counts the stopped event, which lets tests tell a stop from a mere teardown.
        director->stopped.Add([this](Ref<PlayableDirector>) { ++stops; });
        return director;
    }

    // Leaves an empty journal behind, ready for the next comparison.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    Ref<TimelineAsset> asset;
    Ref<TrackAsset> track;
    Ref<PlayableDirector> director;
    int stops = 0;
};

using Lines = std::vector<std::string>;

TEST_F(Director, PlaysItsOwnCopyOfTheAsset) {
    AddClip(0, 1, "a");
    MakeDirector();
    ASSERT_NE(director->playableAsset(), asset);
    EXPECT_EQ(director->playableAsset()->name(), asset->name());
    director->playableAsset()->tracks[0]->muted = true;
    EXPECT_FALSE(asset->tracks[0]->muted);
}

TEST_F(Director, BuildsInsidePlayAndEvaluatesClipsBeforeTheirMixer) {
    AddClip(0, 0.5, "a");
    AddClip(0.5, 0.5, "b");
    MakeDirector();
    director->Play();
    // Both nodes are started before either is played, and this happens inside Play, before a frame
    // has passed.
    EXPECT_EQ(Take(), (Lines{"a start", "b start", "a play", "b play"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a frame 1.00 0.00", "b frame 0.00 0.00"}));
    Step(2);
    // A clip's end is exclusive and its start inclusive: at 0.5 the first has weight 0 and the
    // second weight 1 at its local time 0. Clips without weight are still evaluated.
    EXPECT_EQ(Take(), (Lines{"a frame 1.00 0.25", "b frame 0.00 0.00", "a frame 0.00 0.50", "b frame 1.00 0.00"}));
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
}

TEST_F(Director, EndsAccordingToItsWrapMode) {
    AddClip(0, 1, "a");
    struct Case {
        PlayableDirector::WrapMode wrap;
        double timeAfter;
        PlayableDirector::State state;
        int stops;
    };
    // Six steps evaluate 0 to 1.25 on a timeline one second long. None stops at 1, Hold stays at 1
    // and keeps playing, and Loop wraps 1.25 to 0.25.
    for (const Case& c : {Case{PlayableDirector::WrapMode::None, 1, PlayableDirector::State::None, 1},
                          Case{PlayableDirector::WrapMode::Hold, 1, PlayableDirector::State::Playing, 0},
                          Case{PlayableDirector::WrapMode::Loop, 0.25, PlayableDirector::State::Playing, 0}}) {
        stops = 0;
        MakeDirector(c.wrap);
        director->Play();
        Step(6);
        EXPECT_DOUBLE_EQ(director->time(), c.timeAfter) << int(c.wrap);
        EXPECT_EQ(director->state(), c.state) << int(c.wrap);
        EXPECT_EQ(stops, c.stops) << int(c.wrap);
        // The fixture remembers one director at a time, so each is destroyed before the next
        // replaces it.
        director->sceneObject()->DestroyImmediate();
    }
    Take();
}

TEST_F(Director, TheEndFrameEvaluatesExactlyTheDurationThenTearsDown) {
    AddClip(0, 1, "a");
    MakeDirector();
    director->Play();
    // These four steps cover 0 to 0.75; the next one lands on the end.
    Step(4);
    Take();
    Step();
    // The last frame is evaluated at exactly 1.00, where the clip's weight is already 0, and the
    // teardown follows in the same step.
    EXPECT_EQ(Take(), (Lines{"a frame 0.00 1.00", "a pause", "a destroy"}));
    EXPECT_EQ(stops, 1);
    director->Play();
    EXPECT_DOUBLE_EQ(director->time(), 0);
}

TEST_F(Director, PauseAndResumeReachConnectedNodesOnly) {
    AddClip(0, 2, "a");
    MakeDirector();
    director->Play();
    const Ref<Recorder> loose = New<Recorder>();
    loose->label = "loose";
    loose->journal = &journal;
    // Created in the running graph but connected to nothing. It is told to play on the next step,
    // yet it receives no frames.
    director->playableGraph()->CreatePlayable(loose);
    Take();
    Step();
    EXPECT_EQ(Take(), (Lines{"loose play", "a frame 1.00 0.00"}));
    director->Pause();
    Step();
    director->Resume();
    // The loose node hears neither the pause nor the resume, and the step taken while paused adds
    // no frame.
    EXPECT_EQ(Take(), (Lines{"a pause", "a play"}));
    director->Stop();
    EXPECT_EQ(Take(), (Lines{"a pause", "loose pause", "a destroy", "loose destroy"}));
    EXPECT_EQ(stops, 1);
    // A second stop finds nothing playing and raises no further event.
    director->Stop();
    EXPECT_EQ(stops, 1);
}

TEST_F(Director, StopAndPlayInsideAnEvaluationWaitUntilItReturns) {
    const Ref<RecordedClip> first = AddClip(0, 2, "a");
    AddClip(0, 2, "b");
    MakeDirector();
    bool restart = true;
    first->onFrame = [&](Playable&) {
        // The rebuilt graph gets the same hook, so without this flag it would restart again on its
        // first frame.
        if (!std::exchange(restart, false)) return;
        director->Stop();
        director->set_time(1);
        director->Play();
    };
    director->Play();
    Take();
    Step();
    // The rest of the evaluation is dropped: the second clip gets no frame before the old graph is
    // paused and destroyed. The new one is built within the same step.
    EXPECT_EQ(Take(), (Lines{"a frame 1.00 0.00", "a pause", "b pause", "a destroy", "b destroy", "a start", "b start",
                             "a play", "b play"}));
    EXPECT_EQ(stops, 1);
    Step();
    // The time set between Stop and Play is kept, so the new graph begins at 1 instead of 0.
    EXPECT_EQ(Take(), (Lines{"a frame 1.00 1.00", "b frame 1.00 1.00"}));
}

TEST_F(Director, DisablingPausesAndDestroyingTearsDownWithoutStopped) {
    AddClip(0, 2, "a");
    MakeDirector();
    director->Play();
    Step(2);
    director->set_enabled(false);
    Step(4);
    EXPECT_EQ(director->state(), PlayableDirector::State::Paused);
    director->set_enabled(true);
    EXPECT_EQ(director->state(), PlayableDirector::State::Playing);
    // Only the two steps before disabling count, evaluating 0 and 0.25; the four steps while
    // disabled leave the time alone.
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    Take();
    director->sceneObject()->DestroyImmediate();
    EXPECT_EQ(Take(), (Lines{"a pause", "a destroy"}));
    // Destroying the object pauses and destroys the nodes but does not raise the stopped event.
    EXPECT_EQ(stops, 0);
}

TEST_F(Director, WeighsBlendingClipsOverTheirEases) {
    const Ref<TimelineClip> clip = New<TimelineClip>();
    clip->start = 1;
    clip->duration = 2;
    clip->easeInDuration = 0.5;
    clip->easeOutDuration = 1;
    clip->asset = New<RecordedClip>();
    struct Case {
        double time;
        float plain, blended;
        double local;
    };
    // The clip covers 1 to 3. With blending, 1.25 is 0.25 into an ease of 0.5 and 2.5 is 0.5
    // before the end of an ease of 1, so both weigh 0.5. Without blending the eases are ignored.
    // Local time is held between 0 and 2 outside the clip.
    for (const Case& c : {Case{0.5, 0, 0, 0}, Case{1, 1, 0, 0}, Case{1.25, 1, 0.5f, 0.25}, Case{2, 1, 1, 1},
                          Case{2.5, 1, 0.5f, 1.5}, Case{3, 0, 0, 2}, Case{4, 0, 0, 2}}) {
        static_cast<RecordedClip&>(*clip->asset).caps = ClipCaps::None;
        EXPECT_FLOAT_EQ(clip->WeightAt(c.time), c.plain) << c.time;
        static_cast<RecordedClip&>(*clip->asset).caps = ClipCaps::Blending;
        EXPECT_FLOAT_EQ(clip->WeightAt(c.time), c.blended) << c.time;
        EXPECT_DOUBLE_EQ(clip->LocalTimeAt(c.time), c.local) << c.time;
    }
}

TEST_F(Director, MutedGroupsMuteAllBelowThemAndDurationCountsMutedTracks) {
    AddClip(0, 1, "a");
    const Ref<GroupTrack> group = New<GroupTrack>();
    group->name = "talk1";
    Ref<TrackAsset> inner = New<TrackAsset>();
    inner->name = "player";
    group->children.push_back(inner);
    asset->tracks.push_back(group);
    // Points the fixture's track at the inner one so that AddClip fills it, then swaps back.
    std::swap(track, inner);
    AddClip(0, 3, "inner");
    std::swap(track, inner);
    group->muted = true;
    MakeDirector();
    // The muted inner clip still sets the length, although it gets no node when played.
    EXPECT_DOUBLE_EQ(director->duration(), 3);
    EXPECT_EQ(director->playableAsset()->PathOf(director->playableAsset()->tracks[1]->GetChildTracks()[0]),
              "talk1/player");
    director->Play();
    EXPECT_EQ(Take(), (Lines{"a start", "a play"}));
}

TEST_F(Director, ActivationShowsItsObjectWhileAClipHasWeightThenReverts) {
    const Ref<ActivationTrack> activation = New<ActivationTrack>();
    activation->name = "show";
    const Ref<TimelineClip> clip = New<TimelineClip>();
    clip->start = 0.5;
    clip->duration = 0.5;
    clip->asset = New<ActivationPlayableAsset>();
    activation->clips.push_back(clip);
    asset->tracks = {activation};
    const Ref<SceneObject> prop = SceneObject::Create("Prop");
    MakeDirector();
    director->bindings->Set("show", prop);
    director->Play();
    Step();
    // The object starts out active, so the track must have hidden it: at time 0 the clip has no
    // weight yet.
    EXPECT_FALSE(prop->activeSelf());
    Step(2);
    EXPECT_TRUE(prop->activeSelf());
    director->Stop();
    EXPECT_TRUE(prop->activeSelf());
    // Each state is the opposite of what the object had before Play, so merely reverting would
    // fail both cases.
    for (auto [state, expected] : {std::pair{ActivationTrack::PostPlaybackState::Inactive, false},
                                   std::pair{ActivationTrack::PostPlaybackState::Active, true}}) {
        static_cast<ActivationTrack&>(*director->playableAsset()->tracks[0]).postPlaybackState = state;
        director->set_time(0);
        director->Play();
        Step();
        director->Stop();
        EXPECT_EQ(prop->activeSelf(), expected);
    }
}

} // namespace
