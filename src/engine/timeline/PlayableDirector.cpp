/*
 * Turns a timeline into a graph of nodes and steps it once per frame. Play leads to Build, which
 * walks the tracks and fills two tables: outputs, and one flat list of clip timings that the
 * outputs index into. Tick moves the time, settles what happens at the end and calls Evaluate,
 * which runs the frame hooks from those tables. While m_IsEvaluating is set, Stop, Play and
 * destruction only leave flags, since clearing the tables would break the running loop;
 * SettleAfterEvaluation then acts on them.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/base/Format.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace Engine {
namespace {

EngineStatic<Registry<PlayableDirector>> s_Directors;

const FrameTask s_Advance(Phase::Timeline, [] {
    const float deltaTime = Time::deltaTime();
    s_Directors->ForEach(
        [&](PlayableDirector& director) { Guarded(&director, "Tick", [&] { director.Tick(deltaTime); }); });
});

} // namespace

void PlayableDirector::set_playableAsset(const Ref<TimelineAsset>& asset) {
    RequireAlive();
    Stop();
    m_PlayableAsset = asset;
    if (m_Asset) m_Asset = asset ? Engine::Instantiate(asset) : nullptr;
}

void PlayableDirector::set_time(double seconds) {
    // A NaN would fail the comparison with the end in every Tick, so the timeline would not
    // finish. Negative times are kept.
    m_Time = std::isfinite(seconds) ? seconds : 0;
}

double PlayableDirector::duration() const {
    const Ref<TimelineAsset> asset = playableAsset();
    return asset ? asset->duration() : 0;
}

void PlayableDirector::Play() {
    RequireAlive();
    if (m_State == State::Paused) return Resume();
    if (m_State == State::Playing) return;
    m_State = State::Playing;
    // The stopped graph is still being walked here, so only the wish is noted, and
    // SettleAfterEvaluation calls Play again.
    if (m_IsEvaluating && m_IsTeardownPending) {
        m_IsPlayPending = true;
        return;
    }
    // With a duration of 5, a time of 5 starts again from 0, while a time of 3 is kept.
    if (m_Time >= duration()) m_Time = 0;
    Build();
}

void PlayableDirector::Pause() {
    RequireAlive();
    if (m_State != State::Playing) return;
    m_State = State::Paused;
    // During an evaluation the new state is enough: SettleAfterEvaluation passes it on to the
    // nodes.
    if (!m_IsEvaluating && m_Graph) m_Graph->Settle(false);
}

void PlayableDirector::Resume() {
    RequireAlive();
    if (m_State != State::Paused) return;
    m_State = State::Playing;
    if (!m_IsEvaluating && m_Graph) m_Graph->Settle(true);
}

void PlayableDirector::Stop() {
    // A stop while disabled also cancels the resume that OnDisable has noted.
    m_ResumesOnEnable = false;
    if (m_IsEvaluating) {
        m_State = State::None;
        m_IsPlayPending = false;
        // Only the first request counts. If OnDestroy has already asked for the teardown, a later
        // Stop must not turn the event back on.
        if (m_Graph && !m_IsTeardownPending) {
            m_IsTeardownPending = true;
            m_RaisesStopped = true;
        }
        return;
    }
    // The state is reset before the teardown, so a handler of `stopped` can call Play and get a
    // new graph.
    m_State = State::None;
    TearDown(true);
}

void PlayableDirector::SetGenericBinding(const Ref<TrackAsset>& track, const Ref<Object>& value) {
    const std::string path = playableAsset() ? playableAsset()->PathOf(track) : std::string();
    if (path.empty()) Fail("the track is not on this director's timeline");
    if (!bindings) bindings = New<Map<std::string, Ref<Object>>>();
    bindings->Set(path, value);
    // Outputs keep their own reference to the bound object, so changing the table alone would not
    // reach a graph already built.
    for (Output& output : m_Outputs)
        if (output.path == path) output.bound = value;
}

Ref<Object> PlayableDirector::GetGenericBinding(const Ref<TrackAsset>& track) const {
    if (!bindings) return nullptr;
    const Ref<Object>* found = nullptr;
    if (track && track.get() == m_BuildingTrack) {
        found = bindings->Find(*m_BuildingPath);
    } else if (const Ref<TimelineAsset> asset = playableAsset()) {
        found = bindings->Find(asset->PathOf(track));
    }
    return found ? *found : nullptr;
}

void PlayableDirector::SetReferenceValue(const std::string& name, const Ref<SceneObject>& value) {
    if (!exposedReferences) exposedReferences = New<Map<std::string, Ref<SceneObject>>>();
    exposedReferences->Set(name, value);
}

Ref<SceneObject> PlayableDirector::GetReferenceValue(const std::string& name) const {
    const Ref<SceneObject>* found = exposedReferences ? exposedReferences->Find(name) : nullptr;
    return found ? *found : nullptr;
}

// The copy is made before the game's components of the same object are created, so that they see it.
void PlayableDirector::OnCreate() {
    if (m_PlayableAsset) {
        m_Asset = Engine::Instantiate(m_PlayableAsset);
        m_Asset->set_name(m_PlayableAsset->name());
    }
}

void PlayableDirector::OnEnable() {
    s_Directors->Add(this);
    if (std::exchange(m_ResumesOnEnable, false)) Resume();
}

void PlayableDirector::OnStart() {
    // A director that was played or paused before its start is left as it is.
    if (playOnAwake && m_State == State::None) Play();
}

void PlayableDirector::OnDisable() {
    s_Directors->Remove(this);
    if (m_State != State::Playing) return;
    Pause();
    // Set only for a director that was playing, so one that was paused by a call stays paused when
    // it is enabled again.
    m_ResumesOnEnable = true;
}

void PlayableDirector::OnDestroy() {
    m_State = State::None;
    m_IsPlayPending = false;
    if (m_IsEvaluating) {
        m_IsTeardownPending = true;
        // Withdraws the event even if a Stop earlier in the same evaluation had asked for it.
        m_RaisesStopped = false;
        return;
    }
    TearDown(false);
}

void PlayableDirector::ReleaseResources() {
    m_Outputs.clear();
    m_Timings.clear();
    m_Graph = nullptr;
    m_Asset = nullptr;
    Behaviour::ReleaseResources();
}

void PlayableDirector::Build() {
    const Ref<TimelineAsset> asset = playableAsset();
    const Ref<PlayableDirector> self(this);
    m_Graph = New<PlayableGraph>(*this);
    m_Outputs.clear();
    m_Timings.clear();
    // The first Tick evaluates the starting time itself: a play from 2 seconds shows 2, not 2 plus
    // a frame.
    m_IsFirstEvaluation = true;
    m_Duration = asset ? asset->duration() : 0;
    if (asset)
        for (const Ref<TrackAsset>& track : asset->tracks) AddOutputs(track, {});
    m_Graph->Start();
    // Start leaves the nodes playing, so a pause made by one of its hooks is applied here.
    if (m_State != State::Playing) m_Graph->Settle(false);
}

// Walks depth first and gives outputs only to tracks without a child list. The path is joined as
// TimelineAsset::PathOf joins it, because both serve as keys into the bindings.
void PlayableDirector::AddOutputs(const Ref<TrackAsset>& track, const std::string& parentPath) {
    if (!track || track->muted) return;
    std::string path = parentPath.empty() ? track->name : parentPath + "/" + track->name;
    if (const std::vector<Ref<TrackAsset>>* children = track->childTracks()) {
        // The list is copied because the hooks called further down may change the group's
        // children.
        for (const Ref<TrackAsset>& child : std::vector<Ref<TrackAsset>>(*children)) AddOutputs(child, path);
    } else {
        AddOutput(track, std::move(path));
    }
}

// Makes the mixer, then one node per clip on the input of the same index, then the timing rows. A
// mixer that throws drops the track; a clip that throws gets an empty node, which keeps the
// indices matched.
void PlayableDirector::AddOutput(const Ref<TrackAsset>& track, std::string path) {
    // The nodes are made from the clips as the build found them, whatever a hook does to the track meanwhile. The copy
    // takes the director's spare room, unless a build inside one of those hooks holds it.
    std::vector<Ref<TimelineClip>> clips = std::move(m_SpareClips);
    clips.assign(track->clips.begin(), track->clips.end());
    const auto spare = [&] {
        clips.clear();
        m_SpareClips = std::move(clips);
    };
    const int clipCount = static_cast<int>(clips.size());
    Ref<Playable> mixer;
    const auto failed = [&](std::string_view what, const std::exception& failure) {
        LogFailure(this, Format("{0} of track \"{1}\"", what, path), failure);
    };
    try {
        // Both pointers refer to things that live only as long as this call, so they are cleared
        // on success and on failure alike.
        m_BuildingTrack = track.get();
        m_BuildingPath = &path;
        mixer = track->CreateTrackMixer(m_Graph, sceneObject(), clipCount);
        m_BuildingTrack = nullptr;
    } catch (const std::exception& failure) {
        m_BuildingTrack = nullptr;
        failed("CreateTrackMixer", failure);
        return spare();
    }
    if (!mixer || mixer->GetGraph() != m_Graph) mixer = m_Graph->CreatePlayable(New<PlayableBehaviour>(), clipCount);
    // Marked before the clips are connected, so that Connect hands the mark on to each clip node.
    m_Graph->ConnectOutput(*mixer);
    // A mixer may have fewer inputs than clips: with 3 clips and 2 inputs the last clip gets no
    // node, though its timing row is still stored.
    for (int i = 0; i < clipCount && i < mixer->GetInputCount(); ++i) {
        const Ref<TimelineClip>& clip = clips[i];
        Ref<Playable> node;
        try {
            if (clip && clip->asset) node = clip->asset->CreatePlayable(m_Graph, sceneObject());
        } catch (const std::exception& failure) {
            failed(Format("CreatePlayable of clip \"{0}\"", clip->displayName), failure);
        }
        if (!node || node->GetGraph() != m_Graph) node = m_Graph->CreatePlayable(New<PlayableBehaviour>());
        if (clip) node->SetDuration(clip->duration);
        m_Graph->Connect(node, mixer, i);
    }
    // Tracks of 3 and 2 clips own rows 0 to 2 and 3 to 4. The position is read after the node
    // hooks have run.
    const size_t firstClip = m_Timings.size();
    for (const Ref<TimelineClip>& clip : clips) {
        if (!clip) {
            // A blank row keeps row and input numbers equal; its start and end are both 0, so its
            // weight is 0 at every time.
            m_Timings.push_back({});
            continue;
        }
        const bool blends = clip->asset && clip->asset->clipCaps() == ClipCaps::Blending;
        m_Timings.push_back({clip->start, clip->end(), clip->easeInDuration, clip->easeOutDuration, blends});
    }
    // Looked up after the mixer's hook, so a binding that the hook sets is found.
    const Ref<Object>* bound = bindings ? bindings->Find(path) : nullptr;
    m_Outputs.push_back({track, std::move(path), std::move(mixer), firstClip, clips.size(), bound ? *bound : nullptr});
    spare();
}

float PlayableDirector::ClipTiming::WeightAt(double time) const {
    return TimelineClip::Weight(time, start, end, easeIn, easeOut, blends);
}

double PlayableDirector::ClipTiming::LocalTimeAt(double time) const {
    // For a clip from 2 to 5, times 1, 4 and 9 give 0, 2 and 3. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow.
    return std::clamp(time - start, 0.0, std::max(0.0, end - start));
}

void PlayableDirector::Tick(float deltaTime) {
    if (m_State != State::Playing || !m_Graph) return;
    const bool isFirst = std::exchange(m_IsFirstEvaluation, false);
    if (!isFirst) m_Time += deltaTime;
    const double end = m_Duration;
    bool reachesEnd = false;
    if (m_Time >= end) {
        switch (extrapolationMode) {
        case WrapMode::None: reachesEnd = true; [[fallthrough]];
        case WrapMode::Hold: m_Time = end; break;
        // With an end of 10, a time of 10.4 wraps to 0.4. An end of 0 is handled apart because
        // fmod by 0 gives NaN.
        case WrapMode::Loop: m_Time = end > 0 ? std::fmod(m_Time, end) : 0; break;
        }
    }
    const double evaluated = m_Time;
    Evaluate(isFirst ? 0 : deltaTime);
    // A hook may have paused, stopped or moved the director. If it set the time from 10 back to 4,
    // play goes on from there.
    if (reachesEnd && m_State == State::Playing && m_Time == evaluated && m_Graph) Stop();
}

void PlayableDirector::Evaluate(float deltaTime) {
    const Ref<PlayableDirector> self(this);
    const Ref<PlayableGraph> graph = m_Graph;
    // Taken once, so that all outputs show the same moment even if a hook writes the time.
    const double time = m_Time;
    m_IsEvaluating = true;
    graph->Settle(true);
    for (size_t o = 0; o < m_Outputs.size() && !m_IsTeardownPending && graph->IsValid(); ++o) {
        const Output& output = m_Outputs[o];
        // Held by its own reference, since a hook may rebind this very track.
        const Ref<Object> bound = output.bound;
        Playable& mixer = *output.mixer;
        const int inputs = std::min(mixer.GetInputCount(), static_cast<int>(output.clipCount));
        const ClipTiming* clips = m_Timings.data() + output.firstClip;
        // All inputs of the track are set before any of its hooks runs, so a hook that looks at
        // the other inputs finds this frame's values.
        for (int i = 0; i < inputs; ++i) {
            const ClipTiming& clip = clips[i];
            mixer.SetWeightAt(i, clip.WeightAt(time));
            if (Playable* input = mixer.InputAt(i)) input->SetTime(clip.LocalTimeAt(time));
        }
        // Clip nodes run before their mixer, and those with weight 0 are run too.
        for (int i = 0; i < inputs && !m_IsTeardownPending; ++i) {
            Playable* input = mixer.InputAt(i);
            if (input && input->processesFrames())
                graph->ProcessFrame(*input, {deltaTime, mixer.WeightAt(i), PlayState::Playing}, bound);
        }
        if (!m_IsTeardownPending) graph->ProcessFrame(mixer, {deltaTime, 1, PlayState::Playing}, bound);
    }
    m_IsEvaluating = false;
    SettleAfterEvaluation();
}

void PlayableDirector::SettleAfterEvaluation() {
    if (m_IsTeardownPending) {
        m_IsTeardownPending = false;
        TearDown(std::exchange(m_RaisesStopped, false));
        if (std::exchange(m_IsPlayPending, false) && !IsDestroyed()) {
            // Play had already set the state to Playing and would return at once without this
            // reset.
            m_State = State::None;
            Play();
        }
        return;
    }
    if (m_Graph) m_Graph->Settle(m_State == State::Playing);
}

void PlayableDirector::TearDown(bool raiseStopped) {
    if (!m_Graph) return;
    const Ref<PlayableDirector> self(this);
    // Moved out first: a nested teardown finds no graph and returns, and a graph built by a
    // `stopped` handler is left alone.
    const Ref<PlayableGraph> graph = std::move(m_Graph);
    m_Outputs.clear();
    m_Timings.clear();
    graph->Destroy();
    if (raiseStopped) RaiseGuarded(this, "stopped", stopped, self);
}

} // namespace Engine
