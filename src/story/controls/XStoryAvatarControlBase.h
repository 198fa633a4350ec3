#pragma once

#include "engine/render/Camera.h"
#include "render/XSInterface.h"
#include "story/avatars/AvatarControlClip.h"

/// What both story avatar directors share: they sit beside a story's timeline director, find the avatar clip named
/// "player", load the part templates that the scripts ask for through the story's game interface into that clip,
/// recolour the built avatar and tell when the timeline has finished.
class XStoryAvatarControlBase : public Engine::Behaviour {
public:
    using PartInfo = XSInterface::PartInfo;
    using TrackTable = Engine::Map<std::string, Ref<Engine::TrackAsset>>;

    /// The clip that shows the player.
    Ref<AvatarControlClip> controlClip;
    Ref<Engine::PlayableDirector> playableDirector;
    /// The part requests, in order; never removed, so a later load applies them again.
    std::vector<Ref<PartInfo>> parts;
    /// The career groups by name.
    Ref<TrackTable> anotherpart = New<TrackTable>();
    /// Called once when the timeline has reached its end, then cleared.
    Engine::Callback<void()> onPlayableFinish;
    /// The story's cameras.
    STORED std::vector<Ref<Engine::Camera>> m_camera;

    /// Loads the requested templates one request after another into the clip, then calls back. `pName` is not used.
    Engine::Routine ChangePart(Engine::Callback<void()> callback, std::string pName = "");
    void StartChangePart(Engine::Callback<void()> callback);
    /// The built avatar's part of that type, or none.
    Ref<XStoryAvatarPartNew> GetAvatarPart(int index) const;
    /// Adds a request when the player clip authors a part of this type. Empty names load nothing of that kind.
    void GetPart(int type, const std::string& skeleton, const std::string& body, const std::string& face,
                 const std::string& hair, int attachPartType, const std::string& attachBoneName,
                 const std::string& boneEffect);
    void SetPlayableTime(float pTime);
    /// Unmutes the direct children of the career group of that name, for the next build.
    void SetOtherPart(const std::string& pName);
    void StartPlayableDirector();
    /// Whether the director's time is at or past its end.
    SCRIPT_METHOD bool isPlayFinish() const;
    /// Mutes or unmutes the group's tracks. Inner groups follow, except career groups other than `career`.
    void SetGroup(const Ref<Engine::TrackAsset>& group, bool isMute, const std::string& career);
    /// Colours in 0xAARRGGBB.
    void Skin_SetBodyColors(uint32_t color1, uint32_t color2, uint32_t color3);
    void Skin_DisableBodyColors();
    void Skin_SetHairColor(uint32_t color);
    /// Keeps the story's cameras off the world's layers, and lights the story's characters.
    void SetCamera();

protected:
    void OnCreate() override;
    void OnUpdate() override;

    /// What the set-up does with a root track whose name has neither "player" in it nor comes first.
    virtual bool RegisterGroup(const Ref<Engine::TrackAsset>& track);
    /// Takes one clip of the search; says whether the search of that track ends there.
    virtual bool TakeClip(const Ref<Engine::TimelineClip>& clip);
    /// The request's templates are loaded.
    virtual void OnPartLoaded(Ref<PartInfo> part);

    static Ref<AvatarControlBehaviour::AvatarPartInfo> RecordOf(const PartInfo& part);
    Ref<XStoryAvatarNew> BuiltAvatar() const;

private:
    void SearchClips(const Ref<Engine::TrackAsset>& track);
};
