#pragma once

#include "avatar/world/XAvatar.h"
#include "engine/base/List.h"
#include "engine/base/Vector4.h"

namespace BigWorld {

/// What a world avatar may cost: which variants of its models it loads, which decorations it shows, and the quality of
/// its materials, bone effects and shadow. A change reaches the loaded parts at once and the others when they load.
class AvatarQuality {
public:
    using SkinQuality = XAvatar::SkinQuality;
    using MaterialQuality = XAvatar::MaterialQuality;
    using EffectQuality = XAvatar::EffectQuality;
    using ShadowQuality = XAvatar::ShadowQuality;
    using DecorateQuality = XAvatar::DecorateQuality;
    using DecorateQualityInfo = XAvatar::DecorateQualityInfo;
    using DecorateGroup = std::vector<DecorateQualityInfo>;

    HOST_ONLY explicit AvatarQuality(XAvatar& avatar);
    AvatarQuality(const AvatarQuality&) = delete;

    /// Lights the materials from the camera, from the next time that their quality is applied.
    bool useLightCameraDir = false;
    /// By group of decorations.
    Ref<Engine::List<DecorateQuality>> skinDecorateQualitys;
    /// What TryGetFadeParames read last.
    Engine::Vector4 fadeParameter;

    SkinQuality skinQuality() const { return m_SkinQuality; }
    void set_skinQuality(SkinQuality value);
    /// Of every part but the mount.
    MaterialQuality materialQuality() const { return m_MaterialQuality; }
    void set_materialQuality(MaterialQuality value);
    MaterialQuality mountMaterialQuality() const { return m_MountMaterialQuality; }
    void set_mountMaterialQuality(MaterialQuality value);
    /// Applied even when unchanged.
    MaterialQuality furMaterialQuality() const { return m_FurMaterialQuality; }
    void set_furMaterialQuality(MaterialQuality value);
    MaterialQuality hairMaterialQuality() const { return m_HairMaterialQuality; }
    void set_hairMaterialQuality(MaterialQuality value);
    EffectQuality effectQuality() const { return m_EffectQuality; }
    void set_effectQuality(EffectQuality value);
    ShadowQuality shadowQuality() const { return m_ShadowQuality; }
    void set_shadowQuality(ShadowQuality value);

    /// These give the "_low", plain or "_high" variant of a template's name, or the name itself when the content has no
    /// such variant. True when the result differs from the name, and for an empty name.
    bool Quality_GetAssetName(const std::string& assetName, OUT std::string& result) const;
    bool Quality_GetDecorateAssetName(const std::string& assetName, OUT std::string& result,
                                      DecorateQuality quality) const;
    /// Scripts have another name for this one, since to them a quality and a part type are both numbers.
    SCRIPT_NAME("Quality_GetDecorateAssetNameByPart")
    bool Quality_GetDecorateAssetName(const std::string& assetName, int partType, OUT std::string& result) const;

    /// A type that is in several groups counts to the first. False and Normal for one that is in none.
    bool Quality_GetDecorateQuality(int partType, OUT DecorateQuality& quality) const;
    bool Quality_IsDecorate(int partType) const;
    bool Quality_IsDecorateQualityHighThenSkin(int partType) const;

    /// A group that does not exist costs a warning, has no members and reads as Normal.
    DecorateGroup GetDecoratePartType(int cullingGroupIndex) const;
    DecorateQuality GetSkinDecorateQuality(int cullingGroupIndex) const;
    /// Invalid fades out the members that can hide; the others fade them in and load their variants.
    void SetSkinDecorateQuality(DecorateQuality quality, int cullingGroupIndex);
    /// Applies the group's quality again, to all members or to the one of that type.
    void Quality_OnDecorateQualityChange(int cullingGroupIndex, int partType = -1);
    void Quality_OnDecorateQualityChangeFunc(const DecorateGroup& infos, DecorateQuality quality, int partType = -1);
    void Quality_DODecorateVisible(int partType, bool enable);
    void Quality_DODecorateVisible(const DecorateQualityInfo& info, bool enable);
    /// False when the part has no renderer.
    bool TryGetFadeParames(int partType);

    MaterialQuality Quality_GetMaterialQualityByPart(int partType) const;
    /// Without a part, for every part.
    void Quality_OnMaterialQualityChange(const Ref<XAvatarPart>& part = nullptr);
    void Quality_PartMaterialQualityChange(const Ref<XAvatarPart>& part);
    void Quality_OnSkinQualityChange();
    void Quality_OnMountQualityChange();
    void Quality_OnEffectQualityChange();
    void Quality_OnFurMaterialQualityChange();
    void Quality_SetFurQuality();
    void Quality_OnHairMaterialQualityChange();

    /// Without a part, for every part; those that need no shadow then lose theirs.
    void Quality_OnShadowQualityChange(const Ref<XAvatarPart>& part = nullptr, bool isRemove = false);
    /// Only the body, face and hair renderers cast.
    void Quality_OnPartShadowQuality(const Ref<XAvatarPart>& part = nullptr, bool isRemove = false);

    void Quality_OnPartComplete(const Ref<XAvatarPart>& part);
    void Quality_OnPartUninstall(const Ref<XAvatarPart>& part);

private:
    void ShowDecoration(XAvatarPart& part, DecorateQuality quality);
    bool HasGroupQuality(int cullingGroupIndex) const;
    int ShadowLevel() const;

    XAvatar& m_Avatar;
    std::array<DecorateGroup, 3> m_DecoratePartTypes;
    SkinQuality m_SkinQuality = SkinQuality::Normal;
    MaterialQuality m_MaterialQuality = MaterialQuality::Normal;
    MaterialQuality m_MountMaterialQuality = MaterialQuality::Normal;
    MaterialQuality m_FurMaterialQuality = MaterialQuality::Normal;
    MaterialQuality m_HairMaterialQuality = MaterialQuality::Normal;
    EffectQuality m_EffectQuality = EffectQuality::High;
    ShadowQuality m_ShadowQuality = ShadowQuality::None;
};

} // namespace BigWorld
