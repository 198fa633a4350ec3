#pragma once

#include "engine/render/Shader.h"
#include "engine/timeline/PlayableDirector.h"
#include "story/avatars/XStoryAvatarBodyPart.h"

/// A story character that the avatar-control track assembles from ready-made pieces, and that the directors colour
/// and light. Part types are those of AvatarControlBehaviour::AvatarPartType; type 0 is always the body.
class XStoryAvatarNew : public Engine::Counted {
public:
    static constexpr int kBody = 0;

    XStoryAvatarNew();

    int _MultiColorR_ID, _MultiColorG_ID, _MultiColorB_ID, _MultiColorEnabled_ID;
    /// Taken once for the class, so that the light fed every frame looks up no name.
    static inline const int _RepColor_ID = Engine::Shader::PropertyToID("_RepColor");
    static inline const int _LightDir_ID = Engine::Shader::PropertyToID("_LightDir");
    static inline const int _EnabledCustomLight_ID = Engine::Shader::PropertyToID("_EnabledCustomLight");
    static inline const int _LightColor_ID = Engine::Shader::PropertyToID("_LightColor");
    static inline const int _LightCameraDir_ID = Engine::Shader::PropertyToID("_LightCameraDir");
    /// None until the first AddPart.
    Ref<Engine::Map<int, Ref<XStoryAvatarPartNew>>> avatarParts;
    Engine::Callback<void(Ref<XStoryAvatarPartNew> part)> onPartComplete;
    /// The avatar's root; its object's layer is the avatar's layer unless `layer` is set.
    Ref<Engine::Transform> mTransform;
    int layer = -1;
    Engine::WeakRef<Engine::PlayableDirector> director;

    /// The part of that type, made on first request: a body part for type 0.
    Ref<XStoryAvatarPartNew> AddPart(int type);
    Ref<XStoryAvatarPartNew> GetPart(int type) const;
    void SetPartDirty(int type);
    void Clear();
    void OnPartComplete(const Ref<XStoryAvatarPartNew>& part);
    void TearDown();

    void Material_SetMulityColors(const Engine::Color& color1, const Engine::Color& color2,
                                  const Engine::Color& color3);
    void Material_DisableMulityColors();
    void Material_SetHairColor(const Engine::Color& color);
    /// `lightDir` in Euler degrees turns the backward axis into the light's direction; the colour is scaled by the
    /// power. Every part's body block takes it, and the body's face block too.
    void Material_SetLightData(const Engine::Vector3& lightDir, float lightPower, const Engine::Color& lightColor);

private:
    Ref<XStoryAvatarBodyPart> BodyPart() const;
};
