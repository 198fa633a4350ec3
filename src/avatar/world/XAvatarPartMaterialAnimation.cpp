/*
 * Swaps and adjusts the materials of a part's renderers for its visual effects, and undoes this
 * later. An effect first resets a fade or dissolve in force, then records the renderers not yet
 * known, and only then touches the materials, so that the records hold each renderer's own list to
 * return to. m_AnimType tells what ResetMaterial and Record have to do for a fade, while
 * m_Dissolving names the renderer that draws the dissolve material. Timed effects leave the reset
 * and the hiding to a routine, and the part must be set before an effect starts.
 */
#include "avatar/world/XAvatarPartMaterialAnimation.h"

#include "avatar/world/XAvatarPart.h"
#include "engine/render/RenderState.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/XShader.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr int kBlendedQueue = 3000;
constexpr const char* kFrozen = "_Frozen";
constexpr const char* kElectricFlow = "_ElectricFlow";
constexpr const char* kShining = "_Shining";

} // namespace

// Saves the blend state and then overwrites it, so a second call without EndBlending between them
// would save the blended state as the original. The callers prevent this by resetting a fade
// before they begin another.
void XAvatarPartMaterialAnimation::MaterialInfo::BeginBlending() {
    if (!material) return;
    queue = material->renderQueue();
    srcBlend = material->GetFloat("_SrcBlend");
    dstBlend = material->GetFloat("_DstBlend");
    isAlphaTest = material->IsKeywordEnabled("_ALPHATEST_ON");
    material->EnableKeyword("_ALPHABLEND_ON");
    material->DisableKeyword("_ALPHATEST_ON");
    material->SetInt("_SrcBlend", int(BlendFactor::SrcAlpha));
    material->SetInt("_DstBlend", int(BlendFactor::OneMinusSrcAlpha));
    material->set_renderQueue(kBlendedQueue);
}

void XAvatarPartMaterialAnimation::MaterialInfo::EndBlending() const {
    if (!material) return;
    if (isAlphaTest) material->EnableKeyword("_ALPHATEST_ON");
    material->SetFloat("_SrcBlend", srcBlend);
    material->SetFloat("_DstBlend", dstBlend);
    material->set_renderQueue(queue);
}

// Null entries are passed on too, so that each material returns to its old index in the renderer's
// list.
void XAvatarPartMaterialAnimation::RendererInfo::PutMaterialsBack() const {
    std::vector<Ref<Material>> own;
    for (const MaterialInfo& info : materials) own.push_back(info.material);
    if (renderer) renderer->set_materials(own);
}

void XAvatarPartMaterialAnimation::InitMaterialInfo(bool isHair, bool isFace) {
    for (const RendererSlot slot : kRendererSlots)
        if ((isHair || slot != RendererSlot::Hair) && (isFace || slot != RendererSlot::Face))
            Record(part->RendererOf(slot));
}

void XAvatarPartMaterialAnimation::Record(const Ref<Renderer>& renderer) {
    // A renderer already on record is skipped. Recording it again could take in an effect's
    // material, such as the invisible one, as its own.
    if (!renderer || std::ranges::count(m_Records, renderer, &RendererInfo::renderer) > 0) return;
    RendererInfo& record = m_Records.emplace_back(RendererInfo{renderer, {}});
    for (const Ref<Material>& material : renderer->materials()) record.materials.push_back({material});
    // A fade in force is undone for all records alike.
    if (m_AnimType == AnimType::Fade) std::ranges::for_each(record.materials, &MaterialInfo::BeginBlending);
}

// Flattens the records into one list and leaves out the null entries, so callers can use each
// material unchecked. The fades and dissolves also use it to see whether there is anything to
// animate.
std::vector<Ref<Material>> XAvatarPartMaterialAnimation::RecordedMaterials() const {
    std::vector<Ref<Material>> materials;
    for (const RendererInfo& record : m_Records)
        for (const MaterialInfo& info : record.materials)
            if (info.material) materials.push_back(info.material);
    return materials;
}

// Depends on m_AnimType and m_Dissolving as the last effect left them, and so clears both only
// after the loop. The materials replaced by Invisible and the values set by SwitchLook stay as
// they are; Restore takes those off.
void XAvatarPartMaterialAnimation::ResetMaterial() {
    for (const RendererInfo& record : m_Records) {
        if (m_AnimType == AnimType::Fade) std::ranges::for_each(record.materials, &MaterialInfo::EndBlending);
        if (record.renderer == m_Dissolving) record.PutMaterialsBack();
    }
    m_Dissolving = nullptr;
    m_AnimType = AnimType::Node;
}

void XAvatarPartMaterialAnimation::Restore(const RendererInfo& record) const {
    record.PutMaterialsBack();
    for (const MaterialInfo& info : record.materials) {
        if (!info.material) continue;
        // Matters for ReleaseRenderer, which may run in the middle of a fade. Clear has called
        // ResetMaterial before, so the type is Node by then and the blending is not undone twice.
        if (m_AnimType == AnimType::Fade) info.EndBlending();
        for (const char* look : {kFrozen, kElectricFlow, kShining}) info.material->SetFloat(look, 0);
    }
}

void XAvatarPartMaterialAnimation::ReleaseRenderer(const Ref<Renderer>& renderer) {
    const auto record = std::ranges::find(m_Records, renderer, &RendererInfo::renderer);
    if (record == m_Records.end()) return;
    Restore(*record);
    m_Records.erase(record);
}

// The routines are stopped first because they use the part when their wait ends, and it is
// forgotten here. The records are moved out of the member before the loop, so m_Records is already
// empty while they are restored.
void XAvatarPartMaterialAnimation::Clear() {
    StopAllRoutines();
    ResetMaterial();
    for (const RendererInfo& record : std::exchange(m_Records, {})) Restore(record);
    part = nullptr;
}

void XAvatarPartMaterialAnimation::Fade(float value, float time, float delay, bool removePart) {
    // Keeps this component alive until the function returns, whatever the calls on the part
    // release.
    const Ref<XAvatarPartMaterialAnimation> held = this;
    StopAllRoutines();
    ResetMaterial();
    InitMaterialInfo();
    // Set only after InitMaterialInfo. Otherwise Record would begin the blending of new materials
    // itself, and the loop below would begin it again and save the wrong state.
    m_AnimType = AnimType::Fade;
    for (RendererInfo& record : m_Records) std::ranges::for_each(record.materials, &MaterialInfo::BeginBlending);
    if (value > 0) {
        const Ref<XAvatarPart> shown = part.Lock();
        shown->SetVisible(true);
        shown->set_boneEffectActive(true);
    }
    // The part has been made visible by now, so the owner's state is read afresh. For a value
    // above 0 only the owner's activity counts, not whether this component is enabled.
    const bool canRun = value > 0 ? owner().activeInHierarchy() : isActiveAndEnabled();
    if (canRun && !RecordedMaterials().empty()) StartRoutine(FadeRoutine(value, time, delay, removePart));
}

// Only the sign of the value matters here; it is not written to the materials. Fade(0, 0.5, 0.2)
// waits 0.7 seconds, resets the materials and hides the part, while Fade(1, 0.5, 0.2) stops after
// the reset.
Routine XAvatarPartMaterialAnimation::FadeRoutine(float value, float time, float delay, bool removePart) {
    co_await Seconds(time + delay);
    ResetMaterial();
    if (value > 0) co_return;
    if (removePart)
        part->set_assetName("");
    else
        part->SetVisible(false);
}

void XAvatarPartMaterialAnimation::Dissolve(float value, float time, float delay) {
    const Ref<Material> dissolve = XShader::GetMaterial("DissolveEffect");
    // Without the effect's material nothing is changed, and an effect in force goes on.
    if (!dissolve) return;
    StopAllRoutines();
    ResetMaterial();
    InitMaterialInfo();
    m_AnimType = AnimType::Dissolve;
    m_Dissolving = part->skinnedMeshRenderer();
    if (m_Dissolving) {
        const Ref<MaterialPropertyBlock> block = part->materials.BlockOf(RendererSlot::Body);
        // The texture is read before set_material replaces the material it comes from. It goes
        // into the property block, so the dissolve material itself is not changed for this part.
        if (const Ref<Material> present = m_Dissolving->sharedMaterial())
            block->SetTexture("_MainTex", present->mainTexture());
        m_Dissolving->set_material(dissolve);
        m_Dissolving->SetPropertyBlock(block);
    }
    if (isActiveAndEnabled() && !RecordedMaterials().empty()) StartRoutine(DissolveRoutine(value, time, delay));
}

Routine XAvatarPartMaterialAnimation::DissolveRoutine(float value, float time, float delay) {
    co_await Seconds(time + delay);
    ResetMaterial();
    // The sign works differently from that of a fade: 0 and 1 both hide the part, and -1 leaves it
    // visible.
    if (value >= 0) part->SetVisible(false);
}

// Running routines are not stopped, so a fade-out that has begun still hides or removes the part
// when its wait ends.
void XAvatarPartMaterialAnimation::SwitchLook(const char* property, bool sign) {
    ResetMaterial();
    InitMaterialInfo();
    for (const Ref<Material>& material : RecordedMaterials()) {
        // The looks share this keyword, so switching one of them off leaves it enabled for the
        // others.
        if (sign) material->EnableKeyword("_USE_CHARACTER_EFFECT");
        material->SetInt(property, sign);
    }
}

void XAvatarPartMaterialAnimation::Frozen(bool sign) {
    SwitchLook(kFrozen, sign);
}

void XAvatarPartMaterialAnimation::Paralysis(bool sign) {
    SwitchLook(kElectricFlow, sign);
    // Set after SwitchLook, whose ResetMaterial puts the type back to Node.
    m_AnimType = AnimType::Paralysis;
}

void XAvatarPartMaterialAnimation::Shining(bool sign, Color ShiningColor, float ShiningStrength, Color UpShiningColor,
                                           float ShiningUpIntensity) {
    SwitchLook(kShining, sign);
    if (!sign) return;
    for (const Ref<Material>& material : RecordedMaterials()) {
        material->SetColor("_ShiningRimColor", ShiningColor);
        material->SetColor("_ShiningUpColor", UpShiningColor);
        material->SetFloat("_ShiningStrength", ShiningStrength);
        material->SetFloat("_ShiningUpIntensity", ShiningUpIntensity);
    }
}

void XAvatarPartMaterialAnimation::Invisible(bool sign) {
    const Ref<Material> invisible = XShader::GetMaterial("InvisibleEffect");
    if (!invisible) return;
    StopAllRoutines();
    ResetMaterial();
    InitMaterialInfo();
    if (!sign) {
        // Puts back the list of each recorded renderer, including those that were never made
        // invisible.
        std::ranges::for_each(m_Records, &RendererInfo::PutMaterialsBack);
        return;
    }
    // The whole list is replaced by one material. The renderers' own lists survive only in the
    // records, which InitMaterialInfo has completed above.
    for (const RendererSlot slot : {RendererSlot::Body, RendererSlot::Face, RendererSlot::Hair})
        if (const Ref<SkinnedMeshRenderer> renderer = part->RendererOf(slot)) renderer->set_materials({invisible});
}

} // namespace BigWorld
