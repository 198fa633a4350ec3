#pragma once

#include "engine/base/Markers.h"

#include <cstdint>

namespace BigWorld {

class EntitySkin;

/// The looks of AvatarMaterialEffects, in the plain numbers that scripts use: a colour is 0xAARRGGBB. Each does nothing
/// while the entity has no avatar.
class EntitySkinEffects {
public:
    HOST_ONLY explicit EntitySkinEffects(EntitySkin& skin) : m_Skin(skin) {}
    EntitySkinEffects(const EntitySkinEffects&) = delete;

    void Skin_SetBodyColors(uint32_t color1, uint32_t color2, uint32_t color3);
    void Skin_SetHairColor(uint32_t color);
    void Skin_ClearHairColor();
    void Skin_SetHitColor(uint32_t color, float time = 0.2f);
    void Skin_SetFade(float value, float time, float delay = 0, int partType = -1, bool removePart = false);
    /// The avatar is given 1 - `value`.
    void Skin_SetDissolve(float value, float time, float delay = 0);
    void Skin_SetFrozen(float baseHeight, float endHeight, float time, bool sign);
    void Skin_SetParalysis(bool sign);
    void Skin_SetInvisible(bool sign);
    void Skin_SetShining(bool sign, float ShiningColorR, float ShiningColorG, float ShiningColorB,
                         float ShiningStrength, float UpShiningColorR, float UpShiningColorG, float UpShiningColorB,
                         float ShiningUpIntensity);
    void Skin_SetFurQuality(int level);
    void Skin_SetLightCamerDir(bool value);
    void Skin_SetAVatarBoneEffectVisible(bool value, int partType = -1);

private:
    EntitySkin& m_Skin;
};

} // namespace BigWorld
