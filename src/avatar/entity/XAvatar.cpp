/*
 * Owns the parts of a character and passes settings and news between them. A setting is stored
 * first and then pushed to a snapshot of the parts, which can read it back from the avatar. News
 * goes the other way: a part calls an On...Change method, which updates the parts attached to it
 * where needed and then raises the event for listeners. Listeners may add or clear parts at that
 * point, so methods hold a reference to the avatar and loop over copies.
 */
#include "avatar/entity/XAvatar.h"

#include "avatar/entity/XAvatarPart.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "media/audio/AudioManager.h"

using namespace Engine;
using QualityLevel = QualityManager::QualityLevel;

namespace {

constexpr const char* kBoneEffectQualityName = "GLOBAL_BONE_EFFECT_QUALITY";
constexpr const char* kAvatarQualityName = "GLOBAL_AVATAR_QUALITY";
constexpr const char* kGreyShader = "X_Shader/C_Charactar/Grey";

GameStatic<Ref<XAvatar>> s_Main;

// The names are public and writable, so shutdown puts the initial ones back.
const ShutdownTask s_ResetNames(ShutdownStage::Game, [] {
    XAvatar::GLOBAL_BONE_EFFECT_QUALITY = kBoneEffectQualityName;
    XAvatar::GLOBAL_AVATAR_QUALITY = kAvatarQualityName;
});

// Levels not listed, Invalid among them, switch bone effects off.
XAvatar::BoneEffQuality BoneEffQualityAt(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low: return XAvatar::BoneEffQuality::Low;
    case QualityLevel::Middle: return XAvatar::BoneEffQuality::Mid;
    case QualityLevel::High:
    case QualityLevel::Shigh: return XAvatar::BoneEffQuality::Hih;
    default: return XAvatar::BoneEffQuality::None;
    }
}

} // namespace

std::string XAvatar::GLOBAL_BONE_EFFECT_QUALITY = kBoneEffectQualityName;
std::string XAvatar::GLOBAL_AVATAR_QUALITY = kAvatarQualityName;

XAvatar::XAvatar() = default;
XAvatar::~XAvatar() = default;

Ref<XAvatar> XAvatar::main() {
    return *s_Main;
}

void XAvatar::set_main(const Ref<XAvatar>& avatar) {
    *s_Main = avatar;
}

void XAvatar::OnCreate() {
    QualityManager::onChange.Add(this, &XAvatar::OnGlobalQualityChange);
    // No parts exist yet, so this only stores the quality that later parts will read.
    DeriveBoneEffQuality();
}

void XAvatar::OnDestroy() {
    // Set before Clear, so that listeners reached from there already see isDestory as true.
    m_IsDestory = true;
    QualityManager::onChange.Remove(this, &XAvatar::OnGlobalQualityChange);
    Clear();
}

Ref<XAvatarPart> XAvatar::AddPart(int type, const Name& skeleton, const Name& mesh, int attachPartType,
                                  const std::string& attachBoneName) {
    RequireAlive();
    const Ref<XAvatar> self = this;
    if (!m_AvatarParts) m_AvatarParts = New<PartMap>();
    Ref<XAvatarPart> part = GetPart(type);
    if (!part) {
        part = New<XAvatarPart>(self, type, mesh, skeleton, attachPartType, attachBoneName);
        // Entered before its assets are set, because a listener that hears of a pooled asset may
        // ask for the part by type.
        m_AvatarParts->Set(type, part);
    }
    part->set_meshAsset(mesh);
    // A pooled mesh is reported at once, and the listener may have cleared the avatar.
    if (GetPart(type) == part) part->set_skeletonAsset(skeleton);
    // If a listener has cleared the avatar, the part returned is no longer in the map.
    return part;
}

Ref<XAvatarPart> XAvatar::AddPart(int type, const Ref<SceneObject>& skeleton, const Ref<SceneObject>& mesh,
                                  int attachPartType, const std::string& attachBoneName) {
    RequireAlive();
    const Ref<XAvatar> self = this;
    if (!m_AvatarParts) m_AvatarParts = New<PartMap>();
    if (Ref<XAvatarPart> part = GetPart(type)) return part;
    const Ref<XAvatarPart> part = XAvatarPart::FromObjects(self, type, mesh, skeleton, attachPartType, attachBoneName);
    m_AvatarParts->Set(type, part);
    return part;
}

Ref<XAvatarPart> XAvatar::GetPart(int type) const {
    const Ref<XAvatarPart>* part = m_AvatarParts ? m_AvatarParts->Find(type) : nullptr;
    return part ? *part : nullptr;
}

void XAvatar::Clear() {
    if (!m_AvatarParts) return;
    const Ref<XAvatar> self = this;
    // The parts stay in the map during this pass, so PartsAttachedTo can still find those that
    // hang on a skeleton being released.
    for (const Ref<XAvatarPart>& part : Parts()) part->Clear();
    // What a listener has added or named meanwhile would otherwise stay loaded with nobody to release it.
    const std::vector<Ref<XAvatarPart>> removed = Parts();
    // The map itself is kept, so a holder of avatarParts() sees it become empty.
    m_AvatarParts->Clear();
    for (const Ref<XAvatarPart>& part : removed) part->Clear();
}

std::vector<Ref<XAvatarPart>> XAvatar::Parts() const {
    return m_AvatarParts ? m_AvatarParts->Values() : std::vector<Ref<XAvatarPart>>();
}

// With the body as target, a part whose attachPartType is 1 is returned. The target itself is left
// out even if it names its own type.
std::vector<Ref<XAvatarPart>> XAvatar::PartsAttachedTo(const XAvatarPart& target) const {
    std::vector<Ref<XAvatarPart>> parts = Parts();
    std::erase_if(parts, [&](const Ref<XAvatarPart>& part) {
        return part.get() == &target || part->attachPartType != target.partType();
    });
    return parts;
}

void XAvatar::ShareLayerWith(const Ref<Transform>& root) const {
    if (root) root->sceneObject()->set_layer(sceneObject()->layer());
}

void XAvatar::OnPreSkeletionChange(Ref<XAvatarPart> targetPart) {
    const Ref<XAvatar> self = this;
    // Attached parts hear of the change before the listeners do.
    for (const Ref<XAvatarPart>& part : PartsAttachedTo(*targetPart)) part->OnAttachPreSkeletionChange(targetPart);
    RaiseGuarded(this, "onPreSkeletionChange", onPreSkeletionChange, targetPart);
}

void XAvatar::OnSkeletionChange(Ref<XAvatarPart> targetPart) {
    const Ref<XAvatar> self = this;
    // The attached parts find their bones again before the listeners run, so these see the
    // character already joined to the new skeleton.
    for (const Ref<XAvatarPart>& part : PartsAttachedTo(*targetPart)) part->UpdateBones();
    ShareLayerWith(targetPart->transformSkeleton());
    RaiseGuarded(this, "onSkeletonChange", onSkeletonChange, targetPart);
}

void XAvatar::OnMeshChange(Ref<XAvatarPart> targetPart) {
    const Ref<XAvatar> self = this;
    // Only a new body mesh makes attached parts look up their bones again; for other types the
    // skeleton's change alone does so.
    if (targetPart->partType() == kBodyType)
        for (const Ref<XAvatarPart>& part : PartsAttachedTo(*targetPart)) part->UpdateBones();
    ShareLayerWith(targetPart->transformMesh());
    RaiseGuarded(this, "onMeshChange", onMeshChange, targetPart);
    // The dye comes after the event, so a colour that a listener sets in onMeshChange already
    // applies to this mesh.
    if (targetPart->partType() == kHairType && !hairColor.empty()) targetPart->ChangeHairColor(hairColor);
}

void XAvatar::OnEffectChange(Ref<XAvatarPart> targetPart) {
    const Ref<XAvatar> self = this;
    RaiseGuarded(this, "onEffectChange", onEffectChange, targetPart);
}

void XAvatar::SetCustomLight(bool enabled, Vector3 dir, Color color) {
    // Stored as well as pushed, so that parts which arrive later can read the light from the
    // avatar.
    m_CustomLightEnabled = enabled;
    m_CustomLigthDirction = dir;
    m_CustomLightColor = color;
    for (const Ref<XAvatarPart>& part : Parts()) part->UpdateMaterialLight(enabled, dir, color);
}

void XAvatar::SetReplacementShader(const Name& shaderName, const Any&) {
    // None and "" count as different here. The field starts as "", so the first SetGrey(false)
    // still updates the shaders of all parts.
    if (std::exchange(m_RepShaderName, shaderName) == shaderName) return;
    for (const Ref<XAvatarPart>& part : Parts()) part->UpdateMaterialShader();
}

void XAvatar::SetExtShaderName(const Name& extName) {
    if (std::exchange(m_ExtShaderName, extName) == extName) return;
    for (const Ref<XAvatarPart>& part : Parts()) part->UpdateMaterialShader();
}

// Grey shares the one replacement slot, so switching it off also removes a shader set through
// SetReplacementShader.
void XAvatar::SetGrey(bool value) {
    SetReplacementShader(value ? Name(kGreyShader) : std::nullopt);
}

// Likewise, switching this off removes whatever SetExtShaderName has set.
void XAvatar::SetXray(bool value) {
    SetExtShaderName(value ? Name(kXray) : std::nullopt);
}

void XAvatar::set_boneEffQuality(BoneEffQuality quality) {
    // The new quality is stored before the parts are told, because they read it from the avatar
    // and not from an argument.
    if (std::exchange(m_BoneEffQuality, quality) != quality) BoneEffectQualityChange(quality);
}

void XAvatar::SetEffectVisible(bool visible) {
    if (!visible)
        set_boneEffQuality(BoneEffQuality::None);
    else if (m_BoneEffQuality == BoneEffQuality::None)
        DeriveBoneEffQuality();
}

void XAvatar::BoneEffectQualityChange(BoneEffQuality) {
    for (const Ref<XAvatarPart>& part : Parts()) part->EffectQualityUpdate();
}

void XAvatar::DeriveBoneEffQuality() {
    // A custom level wins over the global one: custom Low under global High gives Low. Invalid is
    // the fallback asked for, so it shows that no custom level is set.
    const QualityLevel custom = QualityManager::GetCustomQuality(GLOBAL_BONE_EFFECT_QUALITY, QualityLevel::Invalid);
    set_boneEffQuality(BoneEffQualityAt(custom == QualityLevel::Invalid ? QualityManager::currentLevel() : custom));
}

void XAvatar::OnGlobalQualityChange(QualityLevel, QualityLevel) {
    // Without the flag, bone effects keep their quality while the materials still follow. The
    // levels passed in are not used.
    if (isRevGlobalQualityEff) DeriveBoneEffQuality();
    for (const Ref<XAvatarPart>& part : Parts()) part->MaterialQualityUpdate();
}

void XAvatar::set_isCastShadow(bool cast) {
    if (std::exchange(m_IsCastShadow, cast) == cast) return;
    // The parts take the opposite sense: casting shadows is passed as false.
    for (const Ref<XAvatarPart>& part : Parts()) part->UpdateShadow(!cast);
}

void XAvatar::SetVoice(const std::string& name) {
    if (!name.empty()) AudioManager::PlayTaskTalkAudio(name);
}
