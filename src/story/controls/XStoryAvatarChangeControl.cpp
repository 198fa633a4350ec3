/*
 * Runs a showcase of story avatars through playable directors. Creation searches the timelines for
 * avatar clips and files them in controlClips by name; methods that take such a name go from there
 * to the clip, its control, the avatar and a part, and stop where a link is missing. Parts and
 * animation clips are loaded through the game interface with callbacks, and what those loads newly
 * bring gathers in m_Loaded until destruction hands it back. Mode and scale calls show, hide and
 * move existing objects.
 */
#include "story/controls/XStoryAvatarChangeControl.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/timeline/AnimationTrack.h"
#include "render/environment/XEnvironmentSetting.h"

using namespace Engine;

namespace {

constexpr int kBody = 0;
constexpr int kRWeapon = 4;
constexpr int kLWeapon = 5;

void Show(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Climbs the given number of parents; running out on the way gives null, which Show ignores. With
// 2 levels, an object at a/b/c yields a.
Ref<SceneObject> ParentOf(const Ref<SceneObject>& object, int levels) {
    Ref<Transform> node = object ? object->transform() : nullptr;
    for (int i = 0; i < levels && node; ++i) node = node->parent();
    return node ? node->sceneObject() : nullptr;
}

// Only moves forward: a director already at or past its duration is left untouched, so its time is
// not set again.
void ToEnd(const Ref<PlayableDirector>& director) {
    if (director && director->time() < director->duration()) director->set_time(director->duration());
}

} // namespace

void XStoryAvatarChangeControl::OnCreate() {
    orignalPos = transform()->localPosition();
    for (RotateCamera& rig : RotateCameraList) {
        if (!rig.camera_temp) continue;
        rig.OrignalRotate = rig.camera_temp->transform()->localEulerAngles();
        rig.defaultFied = rig.camera_temp->fieldOfView;
    }
    environment = GetComponent<XEnvironmentSetting>();
    playableDirector = GetComponent<PlayableDirector>();
    // The director on this object serves under "player", the nested ones under "player1" and
    // "player2"; a missing child leaves its name unregistered, and later lookups by it give null.
    Register(playableDirector, "player");
    if (const Ref<Transform> child = transform()->Find("avatar1/avatar/avatarTimeline2")) {
        playableDirector1 = child->GetComponent<PlayableDirector>();
        Register(playableDirector1, "player1");
    }
    if (const Ref<Transform> child = transform()->Find("avatar2/avatarTimeline2")) {
        playableDirector2 = child->GetComponent<PlayableDirector>();
        Register(playableDirector2, "player2");
    }
}

// Files the avatar clip whose track output and display name both equal the given name. A name
// already held is not overwritten, so the first match wins across outputs.
void XStoryAvatarChangeControl::Register(const Ref<PlayableDirector>& director, const std::string& name) {
    const Ref<TimelineAsset> timeline = director ? director->playableAsset() : nullptr;
    if (!timeline) return;
    for (const PlayableBinding& output : timeline->outputs()) {
        if (output.streamName != name || !dynamic_cast<AvatarControlTrack*>(output.sourceObject.get())) continue;
        for (const Ref<TimelineClip>& clip : output.sourceObject->GetClips()) {
            if (!clip || clip->displayName != name) continue;
            const Ref<AvatarControlClip> asset(dynamic_cast<AvatarControlClip*>(clip->asset.get()));
            if (asset && !controlClips->ContainsKey(name)) controlClips->Set(name, asset);
            break;
        }
    }
}

// Shows the first avatar's ancestor and hides the second's parent; the first timeline and both
// scale timelines stay off until SetMode or SetOpenScale turns them on.
void XStoryAvatarChangeControl::OnEnable() {
    Show(ParentOf(avatar2timeline, 1), false);
    Show(ParentOf(avatar1timeline, 2), true);
    Show(avatar1timeline, false);
    Show(scale1timeline, false);
    Show(scale2timeline, false);
    Show(water, true);
}

void XStoryAvatarChangeControl::OnDisable() {
    Show(ParentOf(avatar2timeline, 1), false);
    Show(avatar1timeline, false);
    Show(scale1timeline, false);
    Show(scale2timeline, false);
}

Ref<AvatarControlClip> XStoryAvatarChangeControl::ClipOf(const std::string& pName) const {
    const Ref<AvatarControlClip>* clip = controlClips->Find(pName);
    return clip ? *clip : nullptr;
}

Ref<XStoryAvatarNew> XStoryAvatarChangeControl::AvatarOf(const std::string& pName) const {
    const Ref<AvatarControlClip> clip = ClipOf(pName);
    return clip && clip->m_control ? clip->m_control->Avatar() : nullptr;
}

Ref<XStoryAvatarPartNew> XStoryAvatarChangeControl::BodyOf(const std::string& pName) const {
    const Ref<XStoryAvatarNew> avatar = AvatarOf(pName);
    return avatar ? avatar->GetPart(kBody) : nullptr;
}

// Starts loading one part and finishes in OnPartLoaded. Templates the clip already holds are put
// into the request first; an empty name leaves its template null. The callback runs only after a
// load that returns a request; an unknown avatar name or an absent game interface ends the call
// without it.
void XStoryAvatarChangeControl::ChangePart(int type, const std::string& skeleton, const std::string& body,
                                           const std::string& face, const std::string& hair, int attachPartType,
                                           const std::string& attachBoneName, const std::string& pName,
                                           const std::string& boneEffect, Callback<void()> callback) {
    const Ref<AvatarControlClip> clip = ClipOf(pName);
    if (!clip) return;
    part = New<PartInfo>();
    part->ptype = type;
    part->attType = attachPartType;
    part->attBoneName = attachBoneName;
    const auto held = [&](const std::string& name) {
        // The lookup uses names without the extension, so "hair01.prefab" is asked for as
        // "hair01".
        return name.empty() ? nullptr : clip->GetTemplate(Strings::Replace(name, ".prefab", ""), type);
    };
    part->assetTemplate = held(skeleton);
    part->bodyAssetTemplate = held(body);
    part->hairAssetTemplate = held(hair);
    part->faceAssetTemplate = held(face);
    part->boneEffectAssetTemplate = held(boneEffect);
    part->assetName = skeleton;
    part->bodyAssetName = body;
    part->faceAssetName = face;
    part->hairAssetName = hair;
    part->boneEffectName = boneEffect;
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (!game) return;
    // Copied before the load starts, because the load fills in the same request, which then no
    // longer tells old from new. The order must match the list in OnPartLoaded, which compares the
    // two index by index.
    std::vector<Ref<SceneObject>> before = {part->assetTemplate, part->bodyAssetTemplate, part->hairAssetTemplate,
                                            part->faceAssetTemplate, part->boneEffectAssetTemplate};
    // Capturing a reference instead of the bare pointer keeps this control alive while the load
    // runs.
    const Ref<XStoryAvatarChangeControl> self(this);
    const Callback<void(Ref<PartInfo>)> loaded = [self, clip, callback, before](Ref<PartInfo> request) {
        self->OnPartLoaded(request, clip, callback, before);
    };
    StartRoutine(game->LoadStoryPartRoutine(part, loaded), "LoadStoryPart");
}

void XStoryAvatarChangeControl::OnPartLoaded(Ref<PartInfo> request, Ref<AvatarControlClip> clip,
                                             Callback<void()> callback, std::vector<Ref<SceneObject>> held) {
    if (!request) return;
    // A template that was not held before came from the load, with a reference that is ours to give back.
    const std::vector<Ref<SceneObject>> now = {request->assetTemplate, request->bodyAssetTemplate,
                                               request->hairAssetTemplate, request->faceAssetTemplate,
                                               request->boneEffectAssetTemplate};
    // If only the face was missing before, index 3 goes from null to a template and is the one
    // entry recorded.
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] && now[i] != held[i]) m_Loaded.push_back(now[i]);
    const Ref<AvatarControlClip::AvatarPartInfo> record = New<AvatarControlClip::AvatarPartInfo>();
    record->sklTemplate = request->assetTemplate;
    record->bodyTemplate = request->bodyAssetTemplate;
    record->hairTemplate = request->hairAssetTemplate;
    record->faceTemplate = request->faceAssetTemplate;
    record->boneEffectTemplate = request->boneEffectAssetTemplate;
    record->attType = request->attType;
    record->ptype = request->ptype;
    record->attBoneName = request->attBoneName;
    clip->ChangePart(record);
    callback();
}

void XStoryAvatarChangeControl::AddHeadLock(const std::string& pName) {
    if (const Ref<AvatarControlClip> clip = ClipOf(pName)) clip->AddHeadLock();
}

void XStoryAvatarChangeControl::SetPlayableTime(float pTime) {
    if (playableDirector) playableDirector->set_time(pTime);
}

// Winds the director on this object to its end and the two nested ones to 0 before switching
// visibility. Mode 1 selects the first avatar, any other value the second.
void XStoryAvatarChangeControl::SetMode(int mode) {
    ToEnd(playableDirector);
    if (playableDirector1) playableDirector1->set_time(0);
    if (playableDirector2) playableDirector2->set_time(0);
    if (mode == 1) {
        Show(ParentOf(avatar2timeline, 1), false);
        Show(ParentOf(avatar1timeline, 2), true);
        Show(avatar1timeline, true);
    } else {
        Show(ParentOf(avatar1timeline, 2), false);
        Show(avatar1timeline, false);
        Show(ParentOf(avatar2timeline, 1), true);
    }
    Show(scale1timeline, false);
    Show(scale2timeline, false);
}

Ref<Transform> XStoryAvatarChangeControl::GetSklPart(const std::string& pName, const std::string& bone) const {
    const Ref<XStoryAvatarPartNew> body = BodyOf(pName);
    return body ? body->GetBone(bone) : nullptr;
}

Ref<XStoryAvatarPartNew> XStoryAvatarChangeControl::GetAvatarPart(const std::string& pName, int idx) const {
    const Ref<XStoryAvatarNew> avatar = AvatarOf(pName);
    return avatar ? avatar->GetPart(idx) : nullptr;
}

// Puts the named animation into the clips of the "playerAnim" output and plays it. An asset
// already carrying that name plays at once; each other one starts a load of its own, so the
// callback can run once per asset rather than once per call.
void XStoryAvatarChangeControl::SetAnimationClip(const std::string& name, Callback<void()> callback) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const Ref<TimelineAsset> timeline = playableDirector ? playableDirector->playableAsset() : nullptr;
    if (!game || !timeline) return;
    for (const PlayableBinding& output : timeline->outputs()) {
        if (output.streamName != "playerAnim") continue;
        // Leaves the whole method, not just this output, when the stream has that name but is no
        // animation track.
        if (!dynamic_cast<AnimationTrack*>(output.sourceObject.get())) return;
        for (const Ref<TimelineClip>& clip : output.sourceObject->GetClips()) {
            const Ref<AnimationPlayableAsset> asset(dynamic_cast<AnimationPlayableAsset*>(clip->asset.get()));
            if (!asset) continue;
            if (!asset->clip || asset->clip->name() != name) {
                const Ref<XStoryAvatarChangeControl> self(this);
                game->LoadAsset(name + ".anim", [self, asset, callback](Ref<Object> loaded) {
                    self->OnClipLoaded(asset, loaded, callback);
                });
            } else {
                playableDirector->Play();
                callback();
            }
        }
    }
}

// Takes a loaded asset over or gives it back: an object of the wrong kind is destroyed here at
// once, while a real clip goes into m_Loaded for OnDestroy. The callback is left out when no clip
// arrived.
void XStoryAvatarChangeControl::OnClipLoaded(Ref<AnimationPlayableAsset> asset, Ref<Object> loaded,
                                             Callback<void()> callback) {
    const Ref<AnimationClip> clip(dynamic_cast<AnimationClip*>(loaded.get()));
    if (!clip) {
        if (loaded && XSInterface::gameInterface) XSInterface::gameInterface->DestroyAsset(loaded, 0);
        return;
    }
    m_Loaded.push_back(clip);
    asset->clip = clip;
    if (playableDirector) playableDirector->Play();
    callback();
}

Ref<HeadLookController> XStoryAvatarChangeControl::GetHeadLookController(const std::string& pName) {
    const Ref<AvatarControlClip> clip = ClipOf(pName);
    if (!clip) return nullptr;
    // Tested apart from BodyOf, which would give null as well, so that this case leaves a log
    // entry.
    if (!clip->m_control) {
        Log::Error("controlClip.m_control == null");
        return nullptr;
    }
    const Ref<XStoryAvatarPartNew> body = BodyOf(pName);
    if (!body) return nullptr;
    // The controller is added on first demand; the field is then read again and may still be null.
    if (!body->headLookController) AddHeadLock(pName);
    return body->headLookController;
}

Ref<SpringBones> XStoryAvatarChangeControl::GetSpringRig(const std::string& pName) {
    const Ref<AvatarControlClip> clip = ClipOf(pName);
    if (!clip) return nullptr;
    if (!clip->m_control) {
        Log::Error("controlClip.m_control == null");
        return nullptr;
    }
    const Ref<XStoryAvatarPartNew> body = BodyOf(pName);
    return body ? body->springRig : nullptr;
}

void XStoryAvatarChangeControl::ResetEnlarge() {
    ToEnd(playableDirector);
    ToEnd(playableDirector2);
    ToEnd(playableDirector1);
    ResetPos();
}

// Opening shows one of the two scale timelines, moves the whole showcase to targetPos and hides
// the water; closing hides both timelines whatever the mode. The named avatar's two weapon parts
// are hidden while open and shown again on closing.
void XStoryAvatarChangeControl::SetOpenScale(bool b, int mode, const std::string& name) {
    if (b) {
        Show(scale1timeline, mode == 1);
        Show(scale2timeline, mode != 1);
        transform()->set_position(targetPos);
        Show(water, false);
    } else {
        Show(scale1timeline, false);
        Show(scale2timeline, false);
        transform()->set_position(orignalPos);
        Show(water, true);
    }
    if (const Ref<XStoryAvatarNew> avatar = AvatarOf(name))
        for (const int weapon : {kRWeapon, kLWeapon})
            if (const Ref<XStoryAvatarPartNew> held = avatar->GetPart(weapon)) held->ShowPart(!b);
}

void XStoryAvatarChangeControl::Skin_SetBodyColors(const std::string& pName, uint32_t color1, uint32_t color2,
                                                   uint32_t color3) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const Ref<XStoryAvatarNew> avatar = game ? AvatarOf(pName) : nullptr;
    if (!avatar) return;
    // s_temp_color is scratch space that Skin_SetHairColor overwrites too, so its value holds only
    // until the next colour call.
    s_temp_color = game->GetUintToColor(color1);
    s_temp_color2 = game->GetUintToColor(color2);
    s_temp_color3 = game->GetUintToColor(color3);
    avatar->Material_SetMulityColors(s_temp_color, s_temp_color2, s_temp_color3);
}

void XStoryAvatarChangeControl::Skin_DisableBodyColors(const std::string& pName) {
    const Ref<XStoryAvatarNew> avatar = XSInterface::gameInterface ? AvatarOf(pName) : nullptr;
    if (avatar) avatar->Material_DisableMulityColors();
}

void XStoryAvatarChangeControl::Skin_SetHairColor(const std::string& pName, uint32_t color) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const Ref<XStoryAvatarNew> avatar = game ? AvatarOf(pName) : nullptr;
    if (!avatar) return;
    s_temp_color = game->GetUintToColor(color);
    avatar->Material_SetHairColor(s_temp_color);
}

void XStoryAvatarChangeControl::ResetPos() {
    transform()->set_position(orignalPos);
}

// Takes the time of day first and the weather second; both are plain ints, so swapped arguments
// would compile unnoticed.
void XStoryAvatarChangeControl::SetWeather(int pdayandNightType, int pweatherType) {
    if (!environment) return;
    environment->weatherType = static_cast<XEnvironmentSetting::WeatherType>(pweatherType);
    environment->dayandNightType = static_cast<XEnvironmentSetting::DayandNightType>(pdayandNightType);
}

// Keeps the light itself disabled and uses it only as a source of data: its angles, intensity and
// colour go straight to the registered avatars' materials. Repeating this each frame picks up
// avatars that appear later and changes made to the light.
void XStoryAvatarChangeControl::OnUpdate() {
    if (!avatarLight) return;
    avatarLight->set_enabled(false);
    if (!avatarLightTs) avatarLightTs = avatarLight->transform();
    const Vector3 direction = avatarLightTs->eulerAngles();
    for (const auto& [name, clip] : *controlClips) {
        const Ref<XStoryAvatarNew> avatar = clip && clip->m_control ? clip->m_control->Avatar() : nullptr;
        if (avatar) avatar->Material_SetLightData(direction, avatarLight->intensity, avatarLight->color);
    }
}

void XStoryAvatarChangeControl::OnDestroy() {
    // Each template and clip that this showcase's loads returned goes back once.
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (game)
        for (const Ref<Object>& loaded : m_Loaded)
            if (loaded) game->DestroyAsset(loaded, 0);
    m_Loaded.clear();
}
