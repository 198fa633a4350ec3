/*
 * Puts looks on an avatar's parts by filling the property block of a renderer slot and then
 * telling the part to refresh. Looks that need follow-up, such as fading, dissolving or freezing,
 * next start an animation on the part, while the shader works from the start and end times in the
 * vector it was given. Quality switches swap the shaders on the part's materials instead. Vectors
 * are built in one shared scratch value, so each must be handed over before the next is built.
 */
#include "avatar/world/AvatarMaterialEffects.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarPart.h"
#include "engine/render/RenderState.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"

using namespace Engine;

namespace BigWorld {
namespace {

/// A shader and its cheap counterpart.
struct ShaderPair {
    const char* full;
    const char* low;
};

constexpr ShaderPair kFurShaders{"X_Shader/C_Charactar/Fur/FurUnlit", "X_Shader/C_Charactar/Fur/LowFurUnlit"};
constexpr ShaderPair kHairShaders{"X_Shader/C_Charactar/Hair/CharactarNewHair",
                                  "X_Shader/C_Charactar/Hair/CharactarLowHair"};

// Fade and saturation have to reach all three, or face and hair would keep their old look while
// the body changes.
constexpr RendererSlot kTintedSlots[] = {RendererSlot::Body, RendererSlot::Face, RendererSlot::Hair};

// Hits come by the hundred, so their names are looked up once.
const int kRimColor = PropertyNames::IdOf("_RimColor");
const int kHitRimParameter = PropertyNames::IdOf("_HitRimParameter");

/// Shared by all avatars. A look that sets only x and y hands the shader the z and w of the look before it.
Vector4 s_Scratch;
const ShutdownTask s_ResetScratch(ShutdownStage::Game, [] { s_Scratch = {}; });

const Vector4& ScratchWith(float x, float y) {
    // After a fade-in left (10, 10.6, 1, 0), ScratchWith(0.3, 0.3) yields (0.3, 0.3, 1, 0).
    return s_Scratch = Vector4(x, y, s_Scratch.z, s_Scratch.w);
}

/// Start, end, the value to reach and the value to start from.
const Vector4& Transition(float value, float time, float delay) {
    const float start = Time::realtimeSinceStartup() + delay;
    // At second 10, value 1 over 0.6 s without delay gives (10, 10.6, 1, 0), and value 0 gives
    // (10, 10.6, 0, 1). A negative value also starts from 1.
    return s_Scratch = Vector4(start, start + time, value, value > 0 ? 0 : 1);
}

MaterialPropertyBlock& BodyBlock(XAvatarPart& part) {
    return *part.materials.BlockOf(RendererSlot::Body);
}

void SwitchShaders(XAvatarPart& part, RendererSlot slot, const ShaderPair& pair, int level) {
    for (const Ref<Material>& material : part.materials.MaterialsOf(slot)) {
        if (!material || !material->shader()) continue;
        const std::string& name = material->shader()->name();
        // Materials that wear neither shader of the pair are left alone. Any level but 0 picks the
        // full one, and a shader that cannot be found changes nothing.
        if (name != pair.full && name != pair.low) continue;
        if (const Ref<Shader> shader = XShader::GetShader(level != 0 ? pair.full : pair.low))
            material->set_shader(shader);
    }
}

void WriteUseFur(XAvatarPart& part, int level) {
    BodyBlock(part).SetFloat("_UseFur", float(level));
    part.materials.Material_RefreshMaterialPropertyBlock();
}

} // namespace

Ref<XAvatarPart> AvatarMaterialEffects::Body() const {
    return m_Avatar.GetPart(XAvatar::bodyType);
}

void AvatarMaterialEffects::Material_SetMulityColors(Color color1, Color color2, Color color3) {
    const Ref<XAvatarPart> body = Body();
    if (!body) return;
    MaterialPropertyBlock& block = BodyBlock(*body);
    block.SetFloat("_MultiColorEnabled", 1);
    block.SetColor("_MultiColorR", color1);
    block.SetColor("_MultiColorG", color2);
    block.SetColor("_MultiColorB", color3);
    body->materials.Material_RefreshMaterialPropertyBlock();
}

void AvatarMaterialEffects::Material_ClearMulityColors() {
    if (const Ref<XAvatarPart> body = Body()) body->materials.Material_ClearMaterialPropertyBlock();
}

void AvatarMaterialEffects::Material_SetHairColor(Color color) {
    const Ref<XAvatarPart> body = Body();
    if (!body) return;
    body->materials.BlockOf(RendererSlot::Hair)->SetColor("_RepColor", color.WithAlpha(1));
    body->materials.Material_RefreshMaterialPropertyBlock();
}

void AvatarMaterialEffects::Material_SetHitRim(Color color, float time) {
    const Ref<XAvatarPart> body = Body();
    if (!body) return;
    const float now = Time::realtimeSinceStartup();
    // The rim goes into the part's stored block next to earlier looks, so sending that block to
    // the renderer keeps those looks.
    const Ref<MaterialPropertyBlock>& block = body->materials.BlockOf(RendererSlot::Body);
    block->SetColor(kRimColor, color);
    block->SetVector(kHitRimParameter, ScratchWith(now, now + time));
    // A full refresh would copy the shared material that a dyed body wears while it is invisible or dissolves.
    if (const Ref<SkinnedMeshRenderer> renderer = body->skinnedMeshRenderer()) renderer->SetPropertyBlock(block);
}

void AvatarMaterialEffects::Material_SetFade(float value, float time, float delay, int partType, bool removePart) {
    for (const Ref<XAvatarPart>& part : m_Avatar.Parts(partType)) {
        for (const RendererSlot slot : kTintedSlots) {
            MaterialPropertyBlock& block = *part->materials.BlockOf(slot);
            block.SetVector("_FadeParameter", Transition(value, time, delay));
            // Ordinary alpha blending: at alpha 0.25 a pixel is a quarter part colour and three
            // quarters background, so the fade shows what lies behind.
            block.SetInt("_SrcBlend", int(BlendFactor::SrcAlpha));
            block.SetInt("_DstBlend", int(BlendFactor::OneMinusSrcAlpha));
        }
        part->materials.Material_RefreshMaterialPropertyBlock();
        // The part gets the same value, time and delay as the shader, so hiding or unloading can
        // match the end of the fade.
        part->materials.Material_FadeAnimation(value, time, delay, removePart);
    }
}

void AvatarMaterialEffects::Material_SetSaturation(int saturation, int partType) {
    for (const Ref<XAvatarPart>& part : m_Avatar.Parts(partType)) {
        for (const RendererSlot slot : kTintedSlots) part->materials.BlockOf(slot)->SetInt("_Saturation", saturation);
        part->materials.Material_RefreshMaterialPropertyBlock();
    }
}

void AvatarMaterialEffects::Material_SetDissolve(float value, float time, float delay) {
    const Ref<XAvatarPart> body = Body();
    if (!body) return;
    // Value 1 over 2 s at second 30 sends (30, 32, 1, 0). Only the body slot gets it, not face or
    // hair.
    BodyBlock(*body).SetVector("_DissolveParameter", Transition(value, time, delay));
    body->materials.Material_RefreshMaterialPropertyBlock();
    body->materials.Material_DissolveAnimation(value, time, delay);
}

void AvatarMaterialEffects::Material_SetFrozen(float baseHeight, float endHeight, float time, bool sign) {
    const Ref<XAvatarPart> body = Body();
    if (!body) return;
    const float now = Time::realtimeSinceStartup();
    // The target height comes before the starting one, as in Transition: from 0 to 2 in 1 s at
    // second 50 gives (50, 51, 2, 0).
    s_Scratch = Vector4(now, now + time, endHeight, baseHeight);
    MaterialPropertyBlock& block = BodyBlock(*body);
    block.SetVector("_FrozenParameter", s_Scratch);
    block.SetColor("_FrozenRimColor", Color::white());
    block.SetColor("_FrezzeColor", Color(0.58f, 0.65f, 0.85f));
    block.SetFloat("_Frezz", 0.85f);
    body->materials.Material_RefreshMaterialPropertyBlock();
    // The sign goes to the animation alone; the block above is filled whether it is true or false.
    body->materials.Material_FrozenAnimation(sign);
}

void AvatarMaterialEffects::Material_SetParalysis(bool sign) {
    const Ref<XAvatarPart> body = Body();
    if (!body) return;
    const Ref<Texture> noise = XShader::GetTexture("PerlinNoise");
    MaterialPropertyBlock& block = BodyBlock(*body);
    block.SetColor("_ElectricFlowColor", Color(0.21f, 0.32f, 0.88f));
    block.SetFloat("_ElectricFlowColorStrength", 4.37f);
    block.SetFloat("_ElectricFlowWidth", 0.31f);
    block.SetFloat("_ElectricFlowPowStrength", 1.5f);
    block.SetTexture("_ElectricFlowFlowTex1", noise);
    block.SetTexture("_ElectricFlowFlowTex2", noise);
    // Both layers use the same noise texture, and the differing y speeds move them differently.
    // Each call reuses the scratch value, so the first vector is handed over before the second is
    // built.
    block.SetVector("_ElectricFlowFlowSpeed", ScratchWith(0.3f, 0.3f));
    block.SetVector("_ElectricFlowFlowSpeed1", ScratchWith(0.3f, -0.05f));
    body->materials.Material_RefreshMaterialPropertyBlock();
    body->materials.Material_ParalysisAnimation(sign);
}

void AvatarMaterialEffects::Material_SetInvisible(bool sign) {
    for (const Ref<XAvatarPart>& part : m_Avatar.Parts()) part->materials.Material_InvisibleAnimation(sign);
}

void AvatarMaterialEffects::Material_SetShining(bool sign, Color ShiningColor, float ShiningStrength,
                                                Color UpShiningColor, float ShiningUpIntensity) {
    for (const Ref<XAvatarPart>& part : m_Avatar.Parts())
        part->materials.Material_ShiningAnimation(sign, ShiningColor, ShiningStrength, UpShiningColor,
                                                  ShiningUpIntensity);
}

void AvatarMaterialEffects::Material_SetLightDir(float x, float y, float z, bool enabled) {
    // Turns the angles into one direction for all parts: (0, 0, 0) gives (0, 0, -1) with w 1.
    s_Scratch = Vector4(Quaternion::Euler(x, y, z) * Vector3::back(), 1);
    for (const Ref<XAvatarPart>& part : m_Avatar.Parts()) {
        const bool isBody = part->partType() == XAvatar::bodyType;
        for (const RendererSlot slot : kRendererSlots) {
            // On the body part every slot but hair is lit this way; on other parts just the body
            // slot is.
            if (isBody ? slot == RendererSlot::Hair : slot != RendererSlot::Body) continue;
            MaterialPropertyBlock& block = *part->materials.BlockOf(slot);
            block.SetInt("_EnabledCustomLight", enabled);
            block.SetVector("_LightDir", s_Scratch);
        }
        part->materials.Material_RefreshMaterialPropertyBlock();
    }
}

void AvatarMaterialEffects::Material_SetFurQuality(int level) {
    for (const int type : {XAvatar::bodyType, XAvatar::mountType})
        Material_SetFurQualityIntenel(m_Avatar.GetPart(type), level);
}

void AvatarMaterialEffects::Material_SetFurQualityIntenel(const Ref<XAvatarPart>& part, int level) {
    if (!part) return;
    SwitchShaders(*part, RendererSlot::Body, kFurShaders, level);
    // Fur needs both: the shader on the materials and the level in the block. Material_SetUseFur
    // writes just the level.
    WriteUseFur(*part, level);
}

void AvatarMaterialEffects::Material_SetUseFur(int level) {
    for (const int type : {XAvatar::bodyType, XAvatar::mountType})
        if (const Ref<XAvatarPart> part = m_Avatar.GetPart(type)) WriteUseFur(*part, level);
}

void AvatarMaterialEffects::Material_SetHairQuality(int level) {
    // Unlike fur, hair has no level in the block; the shader swap is the whole change.
    if (const Ref<XAvatarPart> body = Body()) SwitchShaders(*body, RendererSlot::Hair, kHairShaders, level);
}

} // namespace BigWorld
