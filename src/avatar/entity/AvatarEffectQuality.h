#pragma once

#include "engine/scene/SceneObject.h"

class XAvatar;

/// The one operation of QualityCtrlUtilty that needs an avatar.
class STATICS_OF(QualityCtrlUtilty) AvatarEffectQuality {
public:
    /// Thins out a mesh or an effect to the avatar's bone-effect quality: one level lower for entity types above 1, the
    /// lowest for type 1, and not at all in the interface. With `ctrlParticle` the object is shown, and its particles
    /// are capped even if it has no XEffectVisible. Nothing for no object.
    static void AvatarEffectQualityCtrl(const Ref<XAvatar>& xAvatar, Ref<Engine::SceneObject> targetobj,
                                        bool ctrlParticle);
};
