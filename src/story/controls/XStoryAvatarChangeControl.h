#pragma once

#include "engine/animation/SecondaryMotion.h"
#include "engine/base/List.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/timeline/AnimationTrack.h"
#include "render/XSInterface.h"
#include "story/avatars/AvatarControlClip.h"

class XEnvironmentSetting;

/// Drives a showcase in which story avatars are dressed and shown: the avatar clips "player", "player1" and
/// "player2" of a main timeline and two sub-timelines, two presentation modes and an enlarged view, part changes,
/// an animation swapped by name, colours, and a scene light fed into the avatars' materials every frame.
class XStoryAvatarChangeControl : public Engine::Behaviour {
public:
    using PartInfo = XSInterface::PartInfo;

    /// An authored camera, whose starting orientation and field of view the showcase records.
    struct RotateCamera {
        Ref<Engine::Camera> camera_temp;
        Ref<Engine::Transform> lookPoint;
        Engine::Vector3 OrignalRotate;
        Ref<Engine::Transform> rotateObj;
        Ref<Engine::Transform> camOrignalPoint;
        Ref<Engine::Transform> CamTar;
        float defaultFied = 0;
    };

    Ref<Engine::Map<std::string, Ref<AvatarControlClip>>> controlClips =
        New<Engine::Map<std::string, Ref<AvatarControlClip>>>();
    Ref<Engine::PlayableDirector> playableDirector, playableDirector2, playableDirector1;
    Ref<PartInfo> part;
    STORED Ref<Engine::Light> avatarLight;
    STORED Ref<Engine::Transform> avatarLightTs;
    /// For the showcase's users.
    STORED float moveTime = 0.6f;
    STORED Ref<Engine::SceneObject> avatar1timeline, avatar2timeline, scale1timeline, scale2timeline;
    Engine::Vector3 orignalPos;
    STORED Engine::Vector3 targetPos{-680, 17.4f, 0};
    STORED Ref<Engine::SceneObject> water;
    Ref<XEnvironmentSetting> environment;
    STORED std::vector<RotateCamera> RotateCameraList;
    Engine::Color s_temp_color = Engine::Color::white(), s_temp_color2 = Engine::Color::white(),
                  s_temp_color3 = Engine::Color::white();

    /// Changes one part of the avatar of clip `pName`; templates that the clip holds are used without a load.
    void ChangePart(int type, const std::string& skeleton, const std::string& body, const std::string& face,
                    const std::string& hair, int attachPartType, const std::string& attachBoneName,
                    const std::string& pName, const std::string& boneEffect, Engine::Callback<void()> callback);
    void AddHeadLock(const std::string& pName);
    void SetPlayableTime(float pTime);
    /// Mode 1 shows the first sub-timeline, any other the second; the main timeline goes to its end.
    void SetMode(int mode);
    Ref<Engine::Transform> GetSklPart(const std::string& pName, const std::string& bone) const;
    Ref<XStoryAvatarPartNew> GetAvatarPart(const std::string& pName, int idx) const;
    /// Puts the clip of that name on the "playerAnim" track, loading it when needed, and plays.
    void SetAnimationClip(const std::string& name, Engine::Callback<void()> callback);
    Ref<HeadLookController> GetHeadLookController(const std::string& pName);
    Ref<Engine::SpringBones> GetSpringRig(const std::string& pName);
    void ResetEnlarge();
    void SetOpenScale(bool b, int mode, const std::string& name);
    /// Colours in 0xAARRGGBB.
    void Skin_SetBodyColors(const std::string& pName, uint32_t color1, uint32_t color2, uint32_t color3);
    void Skin_DisableBodyColors(const std::string& pName);
    void Skin_SetHairColor(const std::string& pName, uint32_t color);
    void ResetPos();
    void SetWeather(int pdayandNightType, int pweatherType);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Register(const Ref<Engine::PlayableDirector>& director, const std::string& name);
    Ref<AvatarControlClip> ClipOf(const std::string& pName) const;
    Ref<XStoryAvatarNew> AvatarOf(const std::string& pName) const;
    Ref<XStoryAvatarPartNew> BodyOf(const std::string& pName) const;
    void OnPartLoaded(Ref<PartInfo> request, Ref<AvatarControlClip> clip, Engine::Callback<void()> callback,
                      std::vector<Ref<Engine::SceneObject>> held);
    void OnClipLoaded(Ref<Engine::AnimationPlayableAsset> asset, Ref<Engine::Object> loaded,
                      Engine::Callback<void()> callback);

    /// What this showcase's own loads returned, each with a reference that it gives back when destroyed.
    std::vector<Ref<Engine::Object>> m_Loaded;
};
