/*
 * Adds talk stepping to the base director by muting and unmuting groups of tracks. Set-up files
 * the talk and career groups in tables, muted. From then on NextTalk and BreakTalk mute the group
 * of oldIndex, unmute the wanted one and only then stop the director, since the mutes count for
 * the next build. Loaded templates stay in the requests until OnDestroy gives them back.
 */
#include "story/controls/XStoryAvatarSimpleControl.h"

using namespace Engine;

namespace {

constexpr std::string_view kTalk = "talk";
constexpr std::string_view kCareer = "career";
constexpr const char* kPlayerClip = "player";
constexpr const char* kFaceClip = "hjsz";

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string TalkName(int index) {
    return std::string(kTalk) + std::to_string(index);
}

void ReleaseTemplate(const Ref<SceneObject>& object) {
    if (object && XSInterface::gameInterface) XSInterface::gameInterface->DestroyAsset(object, 0);
}

} // namespace

bool XStoryAvatarSimpleControl::RegisterGroup(const Ref<TrackAsset>& track) {
    const bool isTalk = Contains(track->name, kTalk);
    if (!isTalk && !Contains(track->name, kCareer)) return false;
    TrackTable& table = isTalk ? *talkAsset : *anotherpart;
    if (!table.ContainsKey(track->name)) table.Set(track->name, track);
    SetGroup(*table.Find(track->name), true, {});
    return true;
}

// Either name ends the search of a track, so both clips are found only when they are on different
// tracks.
bool XStoryAvatarSimpleControl::TakeClip(const Ref<TimelineClip>& clip) {
    const Ref<AvatarControlClip> asset(dynamic_cast<AvatarControlClip*>(clip->asset.get()));
    if (clip->displayName == kPlayerClip) {
        controlClip = asset;
        return true;
    }
    if (clip->displayName == kFaceClip) {
        controlClip2 = asset;
        return true;
    }
    return false;
}

void XStoryAvatarSimpleControl::OnPartLoaded(Ref<PartInfo> part) {
    if (!part) return;
    XStoryAvatarControlBase::OnPartLoaded(part);
    if (!controlClip2) return;
    // Only the face template is filled in, so this record carries none of the player's other
    // templates to the second clip.
    const Ref<AvatarControlBehaviour::AvatarPartInfo> face = New<AvatarControlBehaviour::AvatarPartInfo>();
    face->faceTemplate = part->faceAssetTemplate;
    face->ptype = AvatarControlBehaviour::Body;
    face->attType = AvatarControlBehaviour::Mount;
    controlClip2->RepalceParts(face);
}

void XStoryAvatarSimpleControl::ResumePlayableDirector() {
    playableDirector->Resume();
}

void XStoryAvatarSimpleControl::NextTalk(int index, const std::string& career) {
    // With oldIndex 1, NextTalk(2, "career1") mutes "talk1", then unmutes "talk2" except its
    // career groups other than "career1".
    if (index != oldIndex) {
        if (const Ref<TrackAsset>* old = talkAsset->Find(TalkName(oldIndex))) SetGroup(*old, true, {});
        if (const Ref<TrackAsset>* next = talkAsset->Find(TalkName(index))) SetGroup(*next, false, career);
        playableDirector->Stop();
        playableDirector->Play();
    }
    oldIndex = index;
}

void XStoryAvatarSimpleControl::BreakTalk(const std::string& career) {
    // The count serves as the number of the last talk, which holds only while the groups are
    // numbered from 1 without gaps: three groups lead to "talk3".
    const int count = talkAsset->Count();
    if (count != oldIndex) {
        if (const Ref<TrackAsset>* old = talkAsset->Find(TalkName(oldIndex))) SetGroup(*old, true, {});
        if (const Ref<TrackAsset>* last = talkAsset->Find(TalkName(count))) SetGroup(*last, false, career);
        playableDirector->Stop();
        // Set after Stop: at this time isPlayFinish holds, so the next update calls
        // onPlayableFinish.
        playableDirector->set_time(playableDirector->duration());
    }
    oldIndex = count;
}

void XStoryAvatarSimpleControl::OnDestroy() {
    for (const Ref<PartInfo>& part : parts) {
        if (!part) continue;
        ReleaseTemplate(part->assetTemplate);
        ReleaseTemplate(part->bodyAssetTemplate);
        ReleaseTemplate(part->hairAssetTemplate);
        ReleaseTemplate(part->faceAssetTemplate);
        ReleaseTemplate(part->boneEffectAssetTemplate);
    }
}
