/*
 * Finds the avatar clip that shows the player in the timeline beside it and puts loaded avatar
 * parts into that clip. Set-up walks the root tracks and leaves two choices to virtual methods:
 * which groups to register and which clips to take. GetPart then only queues requests in the parts
 * list; ChangePart later has the game interface load them one at a time, and OnPartLoaded hands
 * each result to the clip. Colours go straight to the avatar that the clip has built, so they have
 * no effect if none exists at the time of the call.
 */
#include "story/controls/XStoryAvatarControlBase.h"

#include "engine/audio/AudioListener.h"
#include "engine/render/Light.h"
#include "engine/scene/Layers.h"

using namespace Engine;

namespace {

constexpr const char* kPlayerClip = "player";
constexpr std::string_view kPlayerTrack = "player";
constexpr std::string_view kCareer = "career";
constexpr float kStoryFarPlane = 10000;

bool IsExactlyGroup(const TrackAsset& track) {
    return typeid(track) == typeid(GroupTrack);
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

void XStoryAvatarControlBase::OnCreate() {
    SetCamera();
    playableDirector = GetComponent<PlayableDirector>();
    const Ref<TimelineAsset> timeline = playableDirector ? playableDirector->playableAsset() : nullptr;
    if (!timeline) return;
    for (const Ref<TrackAsset>& track : timeline->GetRootTracks()) {
        // RegisterGroup runs before the name test, so a group that it claims is not searched even
        // if its name contains "player".
        if (!track || RegisterGroup(track) || !Contains(track->name, kPlayerTrack)) continue;
        if (IsExactlyGroup(*track)) {
            for (const Ref<TrackAsset>& child : track->GetChildTracks()) SearchClips(child);
        } else {
            SearchClips(track);
        }
    }
}

bool XStoryAvatarControlBase::RegisterGroup(const Ref<TrackAsset>& /*track*/) {
    return false;
}

void XStoryAvatarControlBase::SearchClips(const Ref<TrackAsset>& track) {
    if (!dynamic_cast<const AvatarControlTrack*>(track.get())) return;
    // Ends at the first clip taken on this track, but OnCreate goes on with the other tracks, so a
    // later match replaces an earlier one.
    for (const Ref<TimelineClip>& clip : track->GetClips())
        if (clip && TakeClip(clip)) return;
}

bool XStoryAvatarControlBase::TakeClip(const Ref<TimelineClip>& clip) {
    if (clip->displayName != kPlayerClip) return false;
    controlClip = Ref<AvatarControlClip>(dynamic_cast<AvatarControlClip*>(clip->asset.get()));
    return true;
}

void XStoryAvatarControlBase::OnUpdate() {
    if (!onPlayableFinish || !isPlayFinish()) return;
    // Emptied before the call, so that a callback which sets a new onPlayableFinish does not have
    // it wiped, and the old one does not run again in the next update.
    const Callback<void()> finished = std::exchange(onPlayableFinish, nullptr);
    finished();
}

Routine XStoryAvatarControlBase::ChangePart(Callback<void()> callback, std::string /*pName*/) {
    if (!controlClip) co_await NextFrame();
    // Indexes and reads the size again each round because GetPart may append while a load is
    // awaited: a request added during the first of two loads is handled as the third, whereas
    // iterators could be invalidated by the append.
    for (size_t i = 0; i < parts.size(); ++i) {
        const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
        if (!game) break;
        const Callback<void(Ref<PartInfo>)> loaded(this, &XStoryAvatarControlBase::OnPartLoaded);
        const RoutineHandle loading = StartRoutine(game->LoadStoryPartRoutine(parts[i], loaded), "LoadStoryPart");
        co_await loading;
    }
    // Reached after the break as well, so a caller waiting for the callback still gets it when
    // there is no game interface.
    if (callback) callback();
}

void XStoryAvatarControlBase::StartChangePart(Callback<void()> callback) {
    StartRoutine(ChangePart(std::move(callback)), "ChangePart");
}

// Copies the references into a new record, so a subclass may empty the request's template fields
// afterwards without changing the record that the clip was given.
Ref<AvatarControlBehaviour::AvatarPartInfo> XStoryAvatarControlBase::RecordOf(const PartInfo& part) {
    const Ref<AvatarControlBehaviour::AvatarPartInfo> record = New<AvatarControlBehaviour::AvatarPartInfo>();
    record->sklTemplate = part.assetTemplate;
    record->bodyTemplate = part.bodyAssetTemplate;
    record->hairTemplate = part.hairAssetTemplate;
    record->faceTemplate = part.faceAssetTemplate;
    record->boneEffectTemplate = part.boneEffectAssetTemplate;
    record->attType = part.attType;
    record->ptype = part.ptype;
    record->attBoneName = part.attBoneName;
    return record;
}

void XStoryAvatarControlBase::OnPartLoaded(Ref<PartInfo> part) {
    if (controlClip && part) controlClip->RepalceParts(RecordOf(*part));
}

Ref<XStoryAvatarNew> XStoryAvatarControlBase::BuiltAvatar() const {
    return controlClip && controlClip->m_control ? controlClip->m_control->Avatar() : nullptr;
}

Ref<XStoryAvatarPartNew> XStoryAvatarControlBase::GetAvatarPart(int index) const {
    const Ref<XStoryAvatarNew> avatar = BuiltAvatar();
    return avatar ? avatar->GetPart(index) : nullptr;
}

void XStoryAvatarControlBase::GetPart(int type, const std::string& skeleton, const std::string& body,
                                      const std::string& face, const std::string& hair, int attachPartType,
                                      const std::string& attachBoneName, const std::string& boneEffect) {
    // A request made before set-up has found the clip is dropped, not kept for later.
    if (!controlClip || !controlClip->ContainPartType(type)) return;
    const Ref<PartInfo> request = New<PartInfo>();
    request->ptype = type;
    request->attType = attachPartType;
    request->attBoneName = attachBoneName;
    request->assetName = skeleton;
    request->faceAssetName = face;
    request->hairAssetName = hair;
    request->bodyAssetName = body;
    request->boneEffectName = boneEffect;
    parts.push_back(request);
}

void XStoryAvatarControlBase::SetPlayableTime(float pTime) {
    playableDirector->set_time(pTime);
}

void XStoryAvatarControlBase::SetOtherPart(const std::string& pName) {
    const Ref<TrackAsset>* group = anotherpart ? anotherpart->Find(pName) : nullptr;
    if (!group || !*group) return;
    for (const Ref<TrackAsset>& child : (*group)->GetChildTracks())
        if (child) child->muted = false;
}

void XStoryAvatarControlBase::StartPlayableDirector() {
    playableDirector->Play();
}

bool XStoryAvatarControlBase::isPlayFinish() const {
    return playableDirector && playableDirector->time() >= playableDirector->duration();
}

// With career "career2", a child group "career1" is skipped and keeps its mute state, while
// "career2" and groups without "career" in their name are entered. The inner call passes an empty
// career, so below that level no group is skipped. The flag is set on the tracks inside, not on
// the groups themselves.
void XStoryAvatarControlBase::SetGroup(const Ref<TrackAsset>& group, bool isMute, const std::string& career) {
    for (const Ref<TrackAsset>& child : group->GetChildTracks()) {
        if (!child) continue;
        if (!IsExactlyGroup(*child))
            child->muted = isMute;
        else if (career.empty() || !Contains(child->name, kCareer) || child->name == career)
            SetGroup(child, isMute, {});
    }
}

void XStoryAvatarControlBase::Skin_SetBodyColors(uint32_t color1, uint32_t color2, uint32_t color3) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const Ref<XStoryAvatarNew> avatar = game ? BuiltAvatar() : nullptr;
    if (avatar)
        avatar->Material_SetMulityColors(game->GetUintToColor(color1), game->GetUintToColor(color2),
                                         game->GetUintToColor(color3));
}

void XStoryAvatarControlBase::Skin_DisableBodyColors() {
    const Ref<XStoryAvatarNew> avatar = XSInterface::gameInterface ? BuiltAvatar() : nullptr;
    if (avatar) avatar->Material_DisableMulityColors();
}

void XStoryAvatarControlBase::Skin_SetHairColor(uint32_t color) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const Ref<XStoryAvatarNew> avatar = game ? BuiltAvatar() : nullptr;
    if (avatar) avatar->Material_SetHairColor(game->GetUintToColor(color));
}

void XStoryAvatarControlBase::SetCamera() {
    if (!XSInterface::gameInterface) return;
    static const std::vector<std::string> kWorldLayers = {"EtTrigger", "GMEntityLayer", "ShadowsCast", "Entity",
                                                          "UI",        "FightEffect"};
    for (const Ref<Camera>& camera : m_camera) {
        if (!camera) continue;
        camera->cullingMask &= ~Layers::Mask(kWorldLayers);
        camera->farClipPlane = kStoryFarPlane;
        for (const Ref<AudioListener>& listener : camera->GetComponents<AudioListener>()) listener->DestroyImmediate();
        // Added only when the camera has no light, so calling this again adds no second one. It
        // lights only the "UIModel" layer, which is not among the layers removed above.
        if (!camera->GetComponent<Light>())
            camera->sceneObject()->AddComponent<Light>()->cullingMask = Layers::Mask({"UIModel"});
    }
}
