/*
 * Passes messages between a timeline's action clips and the scripts. A finish report is stored
 * first and then resumes a director that is paused on the same code. A skip collects a code and a
 * message name from each marked clip into one table and sends them only after the tracks have been
 * read. The director is looked up through director(), which tries again on each call until it
 * finds one.
 */
#include "story/tracks/StoryActionControl.h"

#include "render/XSInterface.h"
#include "story/tracks/XStoryActionClip.h"

using namespace Engine;

namespace {

constexpr const char* kDefaultMessage = "DO_ACTION";
constexpr const char* kTimelineFinished = "FINISH_TOTALTIMELINE";
constexpr double kNoCode = -1;

} // namespace

Ref<PlayableDirector> StoryActionControl::director() {
    if (!playableDirector) playableDirector = GetComponent<PlayableDirector>();
    return playableDirector;
}

void StoryActionControl::OnCreate() {
    if (const Ref<PlayableDirector> timeline = director())
        timeline->stopped.Add(this, &StoryActionControl::OnDirectorStopped);
}

void StoryActionControl::ActionFinish(double code) {
    // Stored before the test, so the report is kept even when nothing resumes: with
    // currentActionCode 5, a report of 7 leaves a paused director paused and finishCode at 7.
    finishCode = code;
    isFinish = true;
    const Ref<PlayableDirector> timeline = director();
    if (timeline && timeline->state() == PlayableDirector::State::Paused && currentActionCode == finishCode)
        timeline->Resume();
}

void StoryActionControl::SendBreakMsg() {
    const Ref<PlayableDirector> timeline = director();
    const Ref<TimelineAsset> asset = timeline ? timeline->playableAsset() : nullptr;
    if (!asset) return;
    for (const Ref<TrackAsset>& track : asset->GetOutputTracks()) {
        if (!dynamic_cast<const XStoryActionTrack*>(track.get())) continue;
        for (const Ref<TimelineClip>& clip : track->GetClips()) {
            auto* action = clip ? dynamic_cast<XStoryActionClip*>(clip->asset.get()) : nullptr;
            if (!action || !action->breakNeedSendMsg) continue;
            const double code = !action->breakActionCode.empty()
                                    ? XStoryActionBehaviour::ReadCode(action->breakActionCode)
                                    : XStoryActionBehaviour::ReadCode(action->luaActionCode);
            // Writes into the clip asset itself. Two marked clips without a name both become
            // "DO_ACTION" and so meet the duplicate check below.
            if (action->messageName.empty()) action->messageName = kDefaultMessage;
            if (m_breakSendMsg->ContainsKey(action->messageName))
                Fail("SendBreakMsg: two skippable clips send \"{}\"", action->messageName);
            m_breakSendMsg->Set(action->messageName, code);
        }
    }
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (!game) return;
    // Loops over a copy, so a script that reaches back into this table while handling a message
    // does not disturb the loop.
    for (const auto& [name, code] : Map<std::string, double>(*m_breakSendMsg))
        if (!name.empty()) game->DoLuaAction(code, name);
}

void StoryActionControl::OnDirectorStopped(Ref<PlayableDirector> /*stopped*/) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (!game) return;
    if (!messageName.empty()) game->DoLuaAction(kNoCode, messageName);
    game->DoLuaAction(kNoCode, kTimelineFinished);
}
