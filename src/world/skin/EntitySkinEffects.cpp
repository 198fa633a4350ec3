/*
 * Hands the looks that scripts ask for to the avatar's material effects, and in two cases to its
 * quality object or the avatar itself. Each call fetches the avatar from EntitySkin and stores
 * nothing, so a look requested before Skin_CreateAvatar is lost and has to be requested again.
 * Packed colours are unpacked on the way.
 */
#include "world/skin/EntitySkinEffects.h"

#include "avatar/world/AvatarQuality.h"
#include "core/XUtility.h"
#include "world/skin/EntitySkin.h"

using Engine::Color;

namespace BigWorld {
namespace {

// Returns the colour that UintToColor writes to its second argument, so it can be used inside an
// argument list. 0xFFFF0000 gives opaque red.
Color Unpack(uint32_t packed) {
    Color color;
    XUtility::UintToColor(packed, color);
    return color;
}

} // namespace

// The three colours travel together; to change one, pass the other two again.
void EntitySkinEffects::Skin_SetBodyColors(uint32_t color1, uint32_t color2, uint32_t color3) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar())
        avatar->effects.Material_SetMulityColors(Unpack(color1), Unpack(color2), Unpack(color3));
}

void EntitySkinEffects::Skin_SetHairColor(uint32_t color) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->effects.Material_SetHairColor(Unpack(color));
}

// A call of its own, since Skin_SetHairColor treats no number as meaning no colour.
void EntitySkinEffects::Skin_ClearHairColor() {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->effects.Material_ClearHairColor();
}

void EntitySkinEffects::Skin_SetHitColor(uint32_t color, float time) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->effects.Material_SetHitRim(Unpack(color), time);
}

void EntitySkinEffects::Skin_SetFade(float value, float time, float delay, int partType, bool removePart) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar())
        avatar->effects.Material_SetFade(value, time, delay, partType, removePart);
}

void EntitySkinEffects::Skin_SetDissolve(float value, float time, float delay) {
    // Turns the scale round: 0 becomes 1, 0.25 becomes 0.75 and 1 becomes 0. Nothing is clamped,
    // so 1.5 gives -0.5.
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->effects.Material_SetDissolve(1 - value, time, delay);
}

void EntitySkinEffects::Skin_SetFrozen(float baseHeight, float endHeight, float time, bool sign) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar())
        avatar->effects.Material_SetFrozen(baseHeight, endHeight, time, sign);
}

void EntitySkinEffects::Skin_SetParalysis(bool sign) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->effects.Material_SetParalysis(sign);
}

void EntitySkinEffects::Skin_SetInvisible(bool sign) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->effects.Material_SetInvisible(sign);
}

// Takes channels as floats instead of a packed number and passes them on unclamped. Alpha is fixed
// at 1 for both colours. The numbers are passed even when `sign` is false.
void EntitySkinEffects::Skin_SetShining(bool sign, float ShiningColorR, float ShiningColorG, float ShiningColorB,
                                        float ShiningStrength, float UpShiningColorR, float UpShiningColorG,
                                        float UpShiningColorB, float ShiningUpIntensity) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar())
        avatar->effects.Material_SetShining(
            sign, Color(ShiningColorR, ShiningColorG, ShiningColorB, 1), ShiningStrength,
            Color(UpShiningColorR, UpShiningColorG, UpShiningColorB, 1), ShiningUpIntensity);
}

void EntitySkinEffects::Skin_SetFurQuality(int level) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->effects.Material_SetFurQuality(level);
}

// Writes a field of the avatar's quality object directly, not an effect.
void EntitySkinEffects::Skin_SetLightCamerDir(bool value) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->quality->useLightCameraDir = value;
}

// The avatar takes the two arguments in the opposite order, part first.
void EntitySkinEffects::Skin_SetAVatarBoneEffectVisible(bool value, int partType) {
    if (const Ref<XAvatar> avatar = m_Skin.Avatar()) avatar->SetPartEffectVisible(partType, value);
}

} // namespace BigWorld
