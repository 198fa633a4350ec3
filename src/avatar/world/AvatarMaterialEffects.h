#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace BigWorld {

class XAvatar;
class XAvatarPart;

/// The combat and status looks of a world avatar. They are written to the parts' property blocks and their own material
/// copies, never to shared materials. A timed look hands the shader its start and end, in real seconds since start-up.
/// All act on the body part unless they say otherwise, and do nothing for a part that does not exist.
class AvatarMaterialEffects {
public:
    using Color = Engine::Color;

    HOST_ONLY explicit AvatarMaterialEffects(XAvatar& avatar) : m_Avatar(avatar) {}
    AvatarMaterialEffects(const AvatarMaterialEffects&) = delete;

    void Material_SetMulityColors(Color color1, Color color2, Color color3);
    /// Both empty all of the body part's blocks, whatever was written to them.
    void Material_ClearMulityColors();
    void Material_ClearHairColor() { Material_ClearMulityColors(); }
    /// The alpha is ignored.
    void Material_SetHairColor(Color color);

    void Material_SetHitRim(Color color, float time);
    /// Fades the parts of that type (-1: all) in to `value`, or for 0 out, after which they are hidden or unloaded.
    void Material_SetFade(float value, float time, float delay = 0, int partType = -1, bool removePart = false);
    void Material_SetSaturation(int saturation = 1, int partType = -1);
    /// Afterwards the part is hidden, unless `value` is negative.
    void Material_SetDissolve(float value, float time, float delay = 0);
    /// The ice climbs from one world height to the other.
    void Material_SetFrozen(float baseHeight, float endHeight, float time, bool sign);
    void Material_SetParalysis(bool sign);

    /// These three act on every part.
    void Material_SetInvisible(bool sign);
    void Material_SetShining(bool sign, Color ShiningColor, float ShiningStrength, Color UpShiningColor,
                             float ShiningUpIntensity);
    /// The Euler angles of the light, in degrees.
    void Material_SetLightDir(float x, float y, float z, bool enabled = true);

    /// Level 0 is the cheap one. The fur switches act on the mount too.
    void Material_SetFurQuality(int level);
    void Material_SetFurQualityIntenel(const Ref<XAvatarPart>& part, int level);
    void Material_SetUseFur(int level);
    void Material_SetHairQuality(int level);

private:
    Ref<XAvatarPart> Body() const;

    XAvatar& m_Avatar;
};

} // namespace BigWorld
