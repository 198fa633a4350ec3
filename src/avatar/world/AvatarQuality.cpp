/*
 * Holds the quality levels of one avatar and turns a changed level into work on its parts: other
 * prefab variants, quality keywords, fur and hair shaders, bone effects and shadow casts. The
 * setters store the value first and then run a handler that reads it back, so that order must
 * stay. Decorations are handled by group: a group's level picks a variant or fades its parts out,
 * and the skin level is applied to the chosen name afterwards. A part that arrives or leaves later
 * goes through Quality_OnPartComplete and Quality_OnPartUninstall.
 */
#include "avatar/world/AvatarQuality.h"

#include "assets/AssetUtility.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "avatar/world/XAvatarBoneEffect.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/XProjShadow.h"

using namespace Engine;

namespace BigWorld {
namespace {

// A prefab called Wing has up to three files: Wing_low.prefab, Wing.prefab and Wing_high.prefab.
constexpr std::string_view kLowSuffix = "_low.prefab";
constexpr std::string_view kPlainSuffix = ".prefab";
constexpr std::string_view kHighSuffix = "_high.prefab";

constexpr const char* kNoGroupToRead = "尝试获取一个不存在的SkinDecorateQuality";
constexpr const char* kNoGroupToWrite = "尝试设置一个不存在的SkinDecorateQuality";

constexpr float kDecorationFadeSeconds = 0.6f;
constexpr float kFullyShown = 0.99998f;
constexpr float kNeverStarted = 0.0001f;

/// An empty `suffix` asks for no other variant.
bool FindVariant(const std::string& assetName, std::string_view suffix, std::string& result) {
    // The result is usable on each way out: it holds the given name unless another variant exists.
    // An empty name returns true, so callers that assign the result check for emptiness first.
    result = assetName;
    if (assetName.empty()) return true;
    if (suffix.empty()) return false;
    // The plain suffix also ends the other two names, so it has to come last; tested first, it
    // would turn Wing_low.prefab into Wing_low_high.prefab.
    const std::string_view present = Strings::Contains(assetName, kLowSuffix)    ? kLowSuffix
                                     : Strings::Contains(assetName, kHighSuffix) ? kHighSuffix
                                                                                 : kPlainSuffix;
    std::string variant = Strings::Replace(assetName, present, suffix);
    if (variant == assetName || !AssetManagement::AssetUtility::Contains(variant)) return false;
    result = std::move(variant);
    return true;
}

template <class T> bool Change(T& field, T value) {
    return std::exchange(field, value) != value;
}

} // namespace

AvatarQuality::AvatarQuality(XAvatar& avatar) : m_Avatar(avatar) {
    // The flag says whether the part may be hidden when its group is set to Invalid.
    m_DecoratePartTypes[0] = {{XAvatar::waistType, true}, {XAvatar::braceletType, true}, {XAvatar::horcruxType, true},
                              {XAvatar::soul, true},      {XAvatar::cloakType, true},    {XAvatar::ornamentType, true}};
    // Cloak and ornament are also in the first group, and wings and mount are also in the third. A
    // level set on a group reaches all its parts, but a lookup by part type takes the first group
    // that lists it.
    m_DecoratePartTypes[1] = {{XAvatar::wingsType, true}, {XAvatar::cloakType, false}, {XAvatar::ornamentType, false},
                              {XAvatar::bodyType, false}, {XAvatar::mountType, false}, {XAvatar::body2Type, false}};
    m_DecoratePartTypes[2] = {{XAvatar::mountType, false}, {XAvatar::wingsType, true}};
    skinDecorateQualitys = New<List<DecorateQuality>>(std::vector(m_DecoratePartTypes.size(), DecorateQuality::Normal));
}

void AvatarQuality::set_skinQuality(SkinQuality value) {
    if (!Change(m_SkinQuality, value)) return;
    Quality_OnSkinQualityChange();
    Quality_OnMountQualityChange();
}

void AvatarQuality::set_materialQuality(MaterialQuality value) {
    if (Change(m_MaterialQuality, value)) Quality_OnMaterialQualityChange();
}

void AvatarQuality::set_mountMaterialQuality(MaterialQuality value) {
    if (Change(m_MountMaterialQuality, value)) Quality_PartMaterialQualityChange(m_Avatar.GetPart(XAvatar::mountType));
}

void AvatarQuality::set_furMaterialQuality(MaterialQuality value) {
    m_FurMaterialQuality = value;
    // No comparison with the old level: setting the same one again applies it again, for example
    // to a mount that came later.
    Quality_SetFurQuality();
    Quality_OnFurMaterialQualityChange();
}

void AvatarQuality::set_hairMaterialQuality(MaterialQuality value) {
    if (Change(m_HairMaterialQuality, value)) Quality_OnHairMaterialQualityChange();
}

void AvatarQuality::set_effectQuality(EffectQuality value) {
    if (Change(m_EffectQuality, value)) Quality_OnEffectQualityChange();
}

void AvatarQuality::set_shadowQuality(ShadowQuality value) {
    if (Change(m_ShadowQuality, value)) Quality_OnShadowQualityChange();
}

bool AvatarQuality::Quality_GetAssetName(const std::string& assetName, std::string& result) const {
    switch (m_SkinQuality) {
    case SkinQuality::Normal: return FindVariant(assetName, kPlainSuffix, result);
    case SkinQuality::Low: return FindVariant(assetName, kLowSuffix, result);
    case SkinQuality::High: return FindVariant(assetName, kHighSuffix, result);
    }
    return FindVariant(assetName, "", result);
}

bool AvatarQuality::Quality_GetDecorateAssetName(const std::string& assetName, std::string& result,
                                                 DecorateQuality quality) const {
    switch (quality) {
    case DecorateQuality::Normal: return FindVariant(assetName, kPlainSuffix, result);
    case DecorateQuality::Low: return FindVariant(assetName, kLowSuffix, result);
    default: return FindVariant(assetName, "", result);
    }
}

bool AvatarQuality::Quality_GetDecorateAssetName(const std::string& assetName, int partType,
                                                 std::string& result) const {
    // Filled at once because a part type outside all groups ends the && before the name is looked
    // up.
    result = assetName;
    DecorateQuality quality;
    return Quality_GetDecorateQuality(partType, quality) && Quality_GetDecorateAssetName(assetName, result, quality);
}

bool AvatarQuality::Quality_GetDecorateQuality(int partType, DecorateQuality& quality) const {
    quality = DecorateQuality::Normal;
    for (int group = 0; group < std::ssize(m_DecoratePartTypes); ++group) {
        if (std::ranges::count(m_DecoratePartTypes[group], partType, &DecorateQualityInfo::partType) == 0) continue;
        quality = GetSkinDecorateQuality(group);
        return true;
    }
    return false;
}

bool AvatarQuality::Quality_IsDecorate(int partType) const {
    DecorateQuality quality;
    return Quality_GetDecorateQuality(partType, quality);
}

bool AvatarQuality::Quality_IsDecorateQualityHighThenSkin(int partType) const {
    DecorateQuality quality;
    return Quality_GetDecorateQuality(partType, quality) && quality == DecorateQuality::Normal &&
           m_SkinQuality == SkinQuality::Low;
}

AvatarQuality::DecorateGroup AvatarQuality::GetDecoratePartType(int cullingGroupIndex) const {
    if (cullingGroupIndex >= 0 && cullingGroupIndex < std::ssize(m_DecoratePartTypes))
        return m_DecoratePartTypes[cullingGroupIndex];
    Log::Warning(kNoGroupToRead);
    return {};
}

bool AvatarQuality::HasGroupQuality(int cullingGroupIndex) const {
    return skinDecorateQualitys && cullingGroupIndex >= 0 && cullingGroupIndex < skinDecorateQualitys->Count();
}

AvatarQuality::DecorateQuality AvatarQuality::GetSkinDecorateQuality(int cullingGroupIndex) const {
    if (HasGroupQuality(cullingGroupIndex)) return (*skinDecorateQualitys)[cullingGroupIndex];
    Log::Warning(kNoGroupToRead);
    return DecorateQuality::Normal;
}

void AvatarQuality::SetSkinDecorateQuality(DecorateQuality quality, int cullingGroupIndex) {
    if (!HasGroupQuality(cullingGroupIndex)) return Log::Warning(kNoGroupToWrite);
    (*skinDecorateQualitys)[cullingGroupIndex] = quality;
    // The handler reads the level back from the list, so it is stored first. There is no
    // comparison with the old level, so repeating a call applies it again.
    Quality_OnDecorateQualityChange(cullingGroupIndex);
}

void AvatarQuality::Quality_OnDecorateQualityChange(int cullingGroupIndex, int partType) {
    Quality_OnDecorateQualityChangeFunc(GetDecoratePartType(cullingGroupIndex),
                                        GetSkinDecorateQuality(cullingGroupIndex), partType);
}

void AvatarQuality::Quality_OnDecorateQualityChangeFunc(const DecorateGroup& infos, DecorateQuality quality,
                                                        int partType) {
    for (const DecorateQualityInfo& info : infos) {
        // A negative part type stands for the whole group.
        if (partType >= 0 && info.partType != partType) continue;
        const Ref<XAvatarPart> part = m_Avatar.GetPart(info.partType);
        if (!part || Strings::IsNullOrEmpty(part->assetName())) continue;
        // Invalid means hidden: no variant is looked up, and parts without the hide flag stay as
        // they are.
        if (quality == DecorateQuality::Invalid)
            Quality_DODecorateVisible(info, false);
        else
            ShowDecoration(*part, quality);
    }
}

void AvatarQuality::ShowDecoration(XAvatarPart& part, DecorateQuality quality) {
    std::string variant;
    const bool differs = Quality_GetDecorateAssetName(*part.assetName(), variant, quality);
    Quality_DODecorateVisible(part.partType(), true);
    if (!differs) return;
    std::string skinVariant;
    // The return value can be ignored: when there is no variant for the skin level, skinVariant
    // holds the decoration's variant.
    Quality_GetAssetName(variant, skinVariant);
    part.set_assetName(skinVariant);
}

void AvatarQuality::Quality_DODecorateVisible(int partType, bool enable) {
    // A fade to 1 leaves 1 in z, so the part is shown or on its way; an x near 0 means that no
    // fade was ever written. After a fade-out at second 40, (40, 40.6, 0, 1) matches neither test
    // and the part fades in. The tests need TryGetFadeParames to succeed first, since it fills
    // fadeParameter.
    if (enable && TryGetFadeParames(partType) && (fadeParameter.z >= kFullyShown || fadeParameter.x <= kNeverStarted))
        return;
    m_Avatar.effects.Material_SetFade(enable ? 1 : 0, kDecorationFadeSeconds, 0, partType);
}

void AvatarQuality::Quality_DODecorateVisible(const DecorateQualityInfo& info, bool enable) {
    // The hide flag blocks hiding alone; showing goes through for each part.
    if (info.canHide || enable) Quality_DODecorateVisible(info.partType, enable);
}

bool AvatarQuality::TryGetFadeParames(int partType) {
    const Ref<XAvatarPart> part = m_Avatar.GetPart(partType);
    const Ref<SkinnedMeshRenderer> renderer = part ? part->skinnedMeshRenderer() : nullptr;
    if (!renderer) return false;
    // Reads what the renderer really has, in a new block, so the part's stored block is not
    // touched. On failure fadeParameter keeps the value of an earlier call.
    const auto block = New<MaterialPropertyBlock>();
    renderer->GetPropertyBlock(block);
    fadeParameter = block->GetVector("_FadeParameter");
    return true;
}

AvatarQuality::MaterialQuality AvatarQuality::Quality_GetMaterialQualityByPart(int partType) const {
    return partType == XAvatar::mountType ? m_MountMaterialQuality : m_MaterialQuality;
}

void AvatarQuality::Quality_OnMaterialQualityChange(const Ref<XAvatarPart>& part) {
    if (part) return Quality_PartMaterialQualityChange(part);
    for (const Ref<XAvatarPart>& each : m_Avatar.Parts()) Quality_PartMaterialQualityChange(each);
}

void AvatarQuality::Quality_PartMaterialQualityChange(const Ref<XAvatarPart>& part) {
    if (!part) return;
    const bool isLow = Quality_GetMaterialQualityByPart(part->partType()) == MaterialQuality::Low;
    for (const RendererSlot slot : {RendererSlot::Body, RendererSlot::Face}) {
        for (const Ref<Material>& material : part->materials.MaterialsOf(slot)) {
            if (!material) continue;
            if (material->HasProperty("_LightCameraDir")) material->SetInt("_LightCameraDir", useLightCameraDir);
            // Both keywords are written so that exactly one is on; a level other than Low counts
            // as high. Hair is not in the loop, as its level swaps shaders.
            material->SetKeyword("_QUALITY_LOW", isLow);
            material->SetKeyword("_QUALITY_HIGH", !isLow);
        }
    }
}

void AvatarQuality::Quality_OnSkinQualityChange() {
    const auto body = m_Avatar.GetPart(XAvatar::bodyType).As<XAvatarBodyPart>();
    if (!body) return;
    std::string variant;
    // Without the emptiness check an empty name would count as found and be assigned.
    if (!Strings::IsNullOrEmpty(body->bodyAssetName()) && Quality_GetAssetName(*body->bodyAssetName(), variant))
        body->set_bodyAssetName(variant);
    if (!Strings::IsNullOrEmpty(body->faceAssetName()) && Quality_GetAssetName(*body->faceAssetName(), variant))
        body->set_faceAssetName(variant);
}

void AvatarQuality::Quality_OnMountQualityChange() {
    const Ref<XAvatarPart> mount = m_Avatar.GetPart(XAvatar::mountType);
    std::string variant;
    if (mount && !Strings::IsNullOrEmpty(mount->assetName()) && Quality_GetAssetName(*mount->assetName(), variant))
        mount->set_assetName(variant);
    // Without a mount this null part makes the call run over all parts.
    Quality_OnMaterialQualityChange(mount);
}

void AvatarQuality::Quality_OnEffectQualityChange() {
    for (const Ref<XAvatarPart>& part : m_Avatar.Parts())
        if (const Ref<XAvatarBoneEffect> effect = part->boneEffectComponent()) effect->set_quality(m_EffectQuality);
}

void AvatarQuality::Quality_OnFurMaterialQualityChange() {
    m_Avatar.effects.Material_SetFurQuality(int(m_FurMaterialQuality));
}

void AvatarQuality::Quality_SetFurQuality() {
    m_Avatar.effects.Material_SetUseFur(int(m_FurMaterialQuality));
}

void AvatarQuality::Quality_OnHairMaterialQualityChange() {
    m_Avatar.effects.Material_SetHairQuality(int(m_HairMaterialQuality));
}

int AvatarQuality::ShadowLevel() const {
    // Level 0 does not take the shadow away: Quality_OnPartShadowQuality still calls AddCast with
    // it, and just isRemove leads to RemoveCast.
    switch (m_ShadowQuality) {
    case ShadowQuality::Low: return 1;
    case ShadowQuality::Mid:
    case ShadowQuality::High: return 2;
    default: return 0;
    }
}

void AvatarQuality::Quality_OnShadowQualityChange(const Ref<XAvatarPart>& part, bool isRemove) {
    // For a given part isRemove decides alone; over all parts, one that needs no shadow is also
    // removed.
    if (part) return Quality_OnPartShadowQuality(part, isRemove);
    for (const Ref<XAvatarPart>& each : m_Avatar.Parts())
        Quality_OnPartShadowQuality(each, isRemove || !each->isNeedShadow());
}

void AvatarQuality::Quality_OnPartShadowQuality(const Ref<XAvatarPart>& part, bool isRemove) {
    const Ref<XProjShadow> shadow = part ? m_Avatar.GetProjShadow() : nullptr;
    if (!shadow) return;
    for (const RendererSlot slot : {RendererSlot::Body, RendererSlot::Face, RendererSlot::Hair}) {
        const Ref<SkinnedMeshRenderer> renderer = part->RendererOf(slot);
        if (!renderer) continue;
        // A cast is registered under the avatar's id and the renderer, so removal has to name the
        // same two.
        if (isRemove)
            shadow->RemoveCast(m_Avatar.instanceId(), renderer);
        else
            shadow->AddCast(m_Avatar.instanceId(), renderer, ShadowLevel(), m_Avatar.transform());
    }
}

void AvatarQuality::Quality_OnPartComplete(const Ref<XAvatarPart>& part) {
    // Call this once the part has its materials and renderers, because missing ones are skipped
    // without notice. Pass a real part: null would reach all parts.
    Quality_OnMaterialQualityChange(part);
    Quality_OnShadowQualityChange(part, false);
}

void AvatarQuality::Quality_OnPartUninstall(const Ref<XAvatarPart>& part) {
    // Has to run while the part still has its renderers, as RemoveCast is called per renderer.
    Quality_OnShadowQualityChange(part, true);
}

} // namespace BigWorld
