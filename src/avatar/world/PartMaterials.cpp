/*
 * Keeps a property block for each renderer slot and passes the animated looks on to a component on
 * the part's model. Values go into a block first and reach the renderer when
 * Material_RefreshMaterialPropertyBlock hands it over. Renderers are asked from the part on each
 * call, so the blocks carry over from one model to the next, while the animation component is
 * cached until Material_OnClear drops it.
 */
#include "avatar/world/PartMaterials.h"

#include "avatar/world/XAvatarPart.h"
#include "avatar/world/XAvatarPartMaterialAnimation.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace Engine;

namespace BigWorld {
namespace {

const int kMultiColorEnabled = PropertyNames::IdOf("_MultiColorEnabled");

// Works on the renderer's own material copies, so other users of the same shared material keep
// their keyword.
void SwitchDyes(Renderer& renderer, bool enabled) {
    for (const Ref<Material>& material : renderer.materials())
        if (material) material->SetKeyword("_MULTICOLOR", enabled);
}

} // namespace

// The slot's enum value is its index in the array, and the block made on the first call is the one
// given ever after.
const Ref<MaterialPropertyBlock>& PartMaterials::BlockOf(RendererSlot slot) {
    Ref<Block>& block = m_Blocks[int(slot)];
    if (!block) block = New<Block>();
    return block;
}

void PartMaterials::Material_RefreshMaterialPropertyBlock() {
    for (const RendererSlot slot : kRendererSlots) {
        const Ref<Block>& block = m_Blocks[int(slot)];
        const Ref<SkinnedMeshRenderer> renderer = block ? m_Part.RendererOf(slot) : nullptr;
        if (!renderer) continue;
        // A refresh only turns the dyes on, and only for a positive value in the Body block;
        // turning them off is left to ClearBlock.
        if (slot == RendererSlot::Body && block->GetFloat(kMultiColorEnabled) > 0) SwitchDyes(*renderer, true);
        renderer->SetPropertyBlock(block);
    }
}

void PartMaterials::Material_ClearMaterialPropertyBlock() {
    for (const RendererSlot slot : kRendererSlots) ClearBlock(slot);
}

void PartMaterials::ClearBlock(RendererSlot slot) {
    const Ref<Block>& block = m_Blocks[int(slot)];
    if (!block) return;
    // Emptied even when there is no renderer, so that old values do not show up on the next model.
    block->Clear();
    const Ref<SkinnedMeshRenderer> renderer = m_Part.RendererOf(slot);
    if (!renderer) return;
    if (slot == RendererSlot::Body) SwitchDyes(*renderer, false);
    renderer->SetPropertyBlock(block);
}

std::vector<Ref<Material>> PartMaterials::MaterialsOf(RendererSlot slot) {
    const Ref<SkinnedMeshRenderer> renderer = m_Part.RendererOf(slot);
    return renderer ? renderer->materials() : std::vector<Ref<Material>>();
}

void PartMaterials::GetRendererMaterials(const Ref<Renderer>& renderer, const Ref<MaterialList>& list) {
    if (renderer) std::ranges::copy(renderer->materials(), std::back_inserter(list->items));
}

void PartMaterials::Append(RendererSlot slot, const Ref<MaterialList>& list) {
    GetRendererMaterials(m_Part.RendererOf(slot), list);
}

Ref<XAvatarPartMaterialAnimation> PartMaterials::materialAnimation() {
    if (m_Animation) return m_Animation;
    if (!m_Part.transform()) return nullptr;
    m_Animation = m_Part.transform()->GetOrAddComponent<XAvatarPartMaterialAnimation>();
    // Set whether the component was just added or already sat on the model, which may have come
    // with one.
    m_Animation->part = &m_Part;
    return m_Animation;
}

void PartMaterials::Material_FadeAnimation(float value, float time, float delay, bool removePart) {
    if (const auto animation = materialAnimation())
        animation->Fade(value, time, delay, removePart);
    else if (value > 0)
        m_Part.visible = true;
}

void PartMaterials::Material_DissolveAnimation(float value, float time, float delay) {
    if (const auto animation = materialAnimation()) animation->Dissolve(value, time, delay);
}

void PartMaterials::Material_FrozenAnimation(bool sign) {
    if (const auto animation = materialAnimation()) animation->Frozen(sign);
}

void PartMaterials::Material_ParalysisAnimation(bool sign) {
    if (const auto animation = materialAnimation()) animation->Paralysis(sign);
}

void PartMaterials::Material_InvisibleAnimation(bool sign) {
    if (const auto animation = materialAnimation()) animation->Invisible(sign);
}

void PartMaterials::Material_ShiningAnimation(bool sign, Color ShiningColor, float ShiningStrength,
                                              Color UpShiningColor, float ShiningUpIntensity) {
    if (const auto animation = materialAnimation())
        animation->Shining(sign, ShiningColor, ShiningStrength, UpShiningColor, ShiningUpIntensity);
}

void PartMaterials::ReleaseRenderer(const Ref<SkinnedMeshRenderer>& renderer) {
    // Reads the member and not materialAnimation(), because releasing a renderer must not add a
    // component that was never used.
    if (m_Animation) m_Animation->ReleaseRenderer(renderer);
}

void PartMaterials::Material_OnClear() {
    // The member is emptied before Clear runs, so the old model's component is forgotten even if
    // Clear throws.
    if (const auto animation = std::exchange(m_Animation, nullptr)) animation->Clear();
    for (const RendererSlot slot : {RendererSlot::Body, RendererSlot::Hair, RendererSlot::Face}) ClearBlock(slot);
}

} // namespace BigWorld
