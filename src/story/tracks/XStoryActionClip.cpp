/*
 * Turns a track of action clips into playables and carries out their actions as the playhead meets
 * them. Creating the track's mixer stores the shared control in each clip asset and indexes the
 * marker labels; creating a clip's playable copies that control along with the settings, so the
 * mixer has to come first. On each processed frame, a weighted clip that has not finished passes
 * through its condition, its message and then any jump or pause of the director.
 */
#include "story/tracks/XStoryActionClip.h"

#include "engine/base/Log.h"
#include "engine/scene/Guarded.h"

using namespace Engine;

Ref<Playable> XStoryActionClip::CreatePlayable(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/) {
    const Ref<XStoryActionBehaviour> behaviour = PlayableBehaviour::CopyOf(*templateBehaviour);
    behaviour->storyAction = storyAction;
    behaviour->timeToJumpTo = timeToJumpTo;
    behaviour->markerToJumpTo = markerToJumpTo;
    behaviour->markerLabel = markerLabel;
    behaviour->condition = condition;
    behaviour->luaActionCode = luaActionCode;
    behaviour->actionControl = actionControl;
    behaviour->messageName = messageName;
    behaviour->breakNeedSendMsg = breakNeedSendMsg;
    // A new build starts unexecuted and unsent, whatever state the template copy carried.
    behaviour->clipExecuted = behaviour->isSendMessage = false;
    return graph->CreatePlayable(behaviour);
}

void XStoryActionMixerBehaviour::ProcessFrame(Playable& playable, const FrameData& /*info*/,
                                              const Ref<Object>& /*playerData*/) {
    const Ref<PlayableDirector> timeline = director.Lock();
    if (!timeline) return;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        const Ref<Playable> input = playable.GetInput(i);
        auto* action = input ? dynamic_cast<XStoryActionBehaviour*>(input->GetBehaviour().get()) : nullptr;
        if (!action || !(playable.GetInputWeight(i) > 0) || action->clipExecuted) continue;
        // This reference keeps the behaviour alive while Act calls into scripts and moves the
        // director.
        const Ref<XStoryActionBehaviour> held(action);
        Guarded(timeline.get(), "XStoryActionMixerBehaviour", [&] { Act(*action, *timeline); });
    }
}

void XStoryActionMixerBehaviour::Act(XStoryActionBehaviour& action, PlayableDirector& timeline) {
    switch (action.storyAction) {
    case XStoryActionBehaviour::JumpToTime:
    case XStoryActionBehaviour::JumpToMaker:
        // A jump leaves the clip unexecuted, so the timeline can loop: a waiting clip with code 5
        // jumps whenever it is reached until the scripts report 5, and then lets the playhead
        // through. With the Never condition it is finished at once, without a jump.
        if (action.ConditionMet()) {
            action.SendClipMessage();
            Jump(action, timeline);
        } else {
            action.clipExecuted = true;
        }
        return;
    case XStoryActionBehaviour::Pause:
        if (!action.ConditionMet()) return;
        action.SendClipMessage();
        // Scripts that answer inside the message leave nothing to wait for, and nothing would resume the director.
        if (action.ConditionMet()) timeline.Pause();
        // Set whether or not the director was paused; otherwise the clip would pause it again on
        // the first frame after a resume.
        action.clipExecuted = true;
        return;
    case XStoryActionBehaviour::Play:
        if (!action.ConditionMet()) return;
        // This action only sends the message; the director is left as it is.
        action.SendClipMessage();
        action.clipExecuted = action.ConditionMet();
        return;
    case XStoryActionBehaviour::Marker:
    default: return;
    }
}

void XStoryActionMixerBehaviour::Jump(XStoryActionBehaviour& action, PlayableDirector& timeline) {
    if (action.storyAction == XStoryActionBehaviour::JumpToTime) return timeline.set_time(action.timeToJumpTo);
    if (const double* time = markerClips ? markerClips->Find(action.markerToJumpTo) : nullptr)
        return timeline.set_time(*time);
    // A failed jump does not finish the clip, so without this list the warning would come back on
    // every frame. The list goes by clip behaviour: two clips that name the same missing label
    // warn once each.
    if (std::ranges::find(m_WarnedJumps, &action) != m_WarnedJumps.end()) return;
    m_WarnedJumps.push_back(&action);
    Log::Warning("XStoryActionMixerBehaviour: there is no marker \"{0}\" to jump to", action.markerToJumpTo);
}

Ref<Playable> XStoryActionTrack::CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& owner,
                                                  int inputCount) {
    const Ref<XStoryActionMixerBehaviour> mixer = New<XStoryActionMixerBehaviour>();
    // The graph's resolver is expected to be the director. If it is not, the cast gives null and
    // the mixer's frames do nothing.
    mixer->director = dynamic_cast<PlayableDirector*>(graph->GetResolver().get());
    const Ref<StoryActionControl> control = owner->GetOrAddComponent<StoryActionControl>();
    for (const Ref<TimelineClip>& clip : clips) {
        auto* action = clip ? dynamic_cast<XStoryActionClip*>(clip->asset.get()) : nullptr;
        if (!action) Fail("track \"{}\": every clip of an action track must be an action clip", name);
        action->actionControl = control;
        // Only marker clips are indexed. If two of them are labelled "loop", at 3 and then 8
        // seconds in list order, jumps to "loop" go to 3.
        if (action->storyAction == XStoryActionBehaviour::Marker &&
            !mixer->markerClips->ContainsKey(action->markerLabel))
            mixer->markerClips->Set(action->markerLabel, clip->start);
    }
    return graph->CreatePlayable(mixer, inputCount);
}
