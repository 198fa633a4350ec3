#pragma once

#include "engine/base/Ref.h"

#include <array>

namespace Engine {
class SpringBones;
}

namespace BigWorld {

class GMEntity;

/// The quality levels that the scripts chose for an entity's avatar, and the distance bands at which they drop. It
/// chooses nothing itself. A level or band of -1 is not set. A change is applied at once if there is an avatar.
class EntitySkinQuality {
public:
    HOST_ONLY explicit EntitySkinQuality(GMEntity& entity) : m_Entity(entity) {}
    EntitySkinQuality(const EntitySkinQuality&) = delete;

    /// Beyond this band the shadow is at most Low. Counts from the next update of the shadow on.
    int shadowCullingDistance = 1;

    /// Levels of XAvatar's quality enumerations.
    int avatarSkinQualityLevel() const { return m_AvatarSkinQualityIndex; }
    void set_avatarSkinQualityLevel(int value) {
        Change(m_AvatarSkinQualityIndex, value, &EntitySkinQuality::Skin_UpdateAvatarQuality);
    }
    int avatarMaterialQualityIndex() const { return m_AvatarMaterialQualityIndex; }
    void set_avatarMaterialQualityIndex(int value) {
        Change(m_AvatarMaterialQualityIndex, value, &EntitySkinQuality::Skin_UpdateAvatarQuality);
    }
    int avatarEffectQualityIndex() const { return m_AvatarEffectQualityIndex; }
    void set_avatarEffectQualityIndex(int value) {
        Change(m_AvatarEffectQualityIndex, value, &EntitySkinQuality::Skin_UpdateAvatarQuality);
    }
    int avatarShadowQualityIndex() const { return m_AvatarShadowQualityIndex; }
    void set_avatarShadowQualityIndex(int value) {
        Change(m_AvatarShadowQualityIndex, value, &EntitySkinQuality::Skin_UpdateAvatarQuality);
    }
    bool shadowVisible() const { return m_ShadowVisible; }
    void set_shadowVisible(bool value) { Change(m_ShadowVisible, value, &EntitySkinQuality::Skin_UpdateShadowQuality); }

    /// These four outlast release. The mount's fur level is only kept for the scripts.
    int avatarMountMaterialQualityLevel() const { return m_AvatarMountQualityIndex; }
    void set_avatarMountMaterialQualityLevel(int value) {
        Change(m_AvatarMountQualityIndex, value, &EntitySkinQuality::Skin_UpdateAvatarQuality);
    }
    int avatarMountFurQualityIndex() const { return m_AvatarMountFurQualityIndex; }
    void set_avatarMountFurQualityIndex(int value) {
        Change(m_AvatarMountFurQualityIndex, value, &EntitySkinQuality::Skin_UpdateAvatarQuality);
    }
    int avatarFurMaterialQualityIndex() const { return m_AvatarFurMaterialQualityIndex; }
    void set_avatarFurMaterialQualityIndex(int value) {
        Change(m_AvatarFurMaterialQualityIndex, value, &EntitySkinQuality::Skin_UpdateFurMaterialQuality);
    }
    int avatarHairMaterialQualityIndex() const { return m_AvatarHairMaterialQualityIndex; }
    void set_avatarHairMaterialQualityIndex(int value) {
        Change(m_AvatarHairMaterialQualityIndex, value, &EntitySkinQuality::Skin_UpdateHairMaterialQuality);
    }

    /// The band from which effects are capped, and the cap. Capped effects that were Low already do not play.
    int avatarEffectQualityCullingIndex() const { return m_AvatarEffectQualityCullingIndex; }
    void set_avatarEffectQualityCullingIndex(int value) {
        Change(m_AvatarEffectQualityCullingIndex, value, &EntitySkinQuality::Skin_UpdateEffectQuality);
    }
    int avatarEffectQualityCullingQuailty() const { return m_AvatarEffectQualityCullingQuailty; }
    void set_avatarEffectQualityCullingQuailty(int value) {
        Change(m_AvatarEffectQualityCullingQuailty, value, &EntitySkinQuality::Skin_UpdateEffectQuality);
    }

    /// Ids in GlobalQualitySetting: of the band from which the entity is hidden for Distance, and of the band beyond
    /// which its animators advance with the fixed step. The second outlasts release.
    int avatarCullingIndex() const { return m_AvatarCullingIndex; }
    void set_avatarCullingIndex(int value) {
        Change(m_AvatarCullingIndex, value, &EntitySkinQuality::Skin_UpdateAvatarCulling);
    }
    int avatarAnimatorCullingIndex() const { return m_AvatarAnimatorCullingIndex; }
    void set_avatarAnimatorCullingIndex(int value) {
        Change(m_AvatarAnimatorCullingIndex, value, &EntitySkinQuality::Skin_UpdateAnimatorQuality);
    }

    /// Any level switches the body's spring bones off, and -1 does not switch them on again.
    int avatarSpringBoneQualityIndex() const { return m_AvatarSpringBoneQualityIndex; }
    void set_avatarSpringBoneQualityIndex(int value) {
        Change(m_AvatarSpringBoneQualityIndex, value, &EntitySkinQuality::Skin_UpdateSpringBoneQuality);
    }
    /// The body's spring bones, once they were switched off.
    Ref<Engine::SpringBones> springManager() const { return m_SpringManager; }

    /// Applies everything again but the hair, the hiding and the animators' mode.
    void Skin_UpdateAvatarQuality();
    void Skin_UpdateAvatarCulling();
    /// The bands beyond which the three groups of decorations fade out; -1 leaves one as it is.
    void Skin_SetDecorateQuality(int type1, int type2, int type3, bool isUpdate = false);

    HOST_ONLY void Skin_OnXCullingDistance(int lastLod, int lod);
    HOST_ONLY void Skin_UpdateShadowQuality();
    HOST_ONLY void Skin_UpdateAnimatorQuality();
    HOST_ONLY void Skin_UpdateSpringBoneQuality();
    HOST_ONLY void Skin_UpdateFurMaterialQuality();
    HOST_ONLY void ForgetSpringBones();
    HOST_ONLY void Skin_Quality_Release();

private:
    static constexpr int kNotSet = -1;
    static constexpr int kDecorationGroups = 3;

    template <class T> void Change(T& setting, T value, void (EntitySkinQuality::*update)()) {
        if (std::exchange(setting, value) != value) (this->*update)();
    }

    /// Of one group, or of all.
    void Skin_UpdateDecorateQuality(int onlyGroup = kNotSet);
    void Skin_UpdateEffectQuality();
    void Skin_UpdateHairMaterialQuality();

    GMEntity& m_Entity;
    int m_AvatarSkinQualityIndex = kNotSet;
    int m_AvatarMaterialQualityIndex = kNotSet;
    int m_AvatarEffectQualityIndex = kNotSet;
    int m_AvatarEffectQualityCullingIndex = kNotSet;
    int m_AvatarEffectQualityCullingQuailty = 2;
    int m_AvatarShadowQualityIndex = kNotSet;
    bool m_ShadowVisible = true;
    int m_AvatarCullingIndex = kNotSet;
    int m_AvatarSpringBoneQualityIndex = kNotSet;
    std::array<int, kDecorationGroups> m_AvatarDecorateQualityTypeLod{kNotSet, kNotSet, kNotSet};
    bool m_IsNeedUpdateDecorate = false;
    int m_AvatarMountQualityIndex = kNotSet;
    int m_AvatarMountFurQualityIndex = kNotSet;
    int m_AvatarFurMaterialQualityIndex = kNotSet;
    int m_AvatarHairMaterialQualityIndex = kNotSet;
    int m_AvatarAnimatorCullingIndex = kNotSet;
    Ref<Engine::SpringBones> m_SpringManager;
};

} // namespace BigWorld
