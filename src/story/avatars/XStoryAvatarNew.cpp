/*
 * Keeps the parts of a story character by type and writes colours and light into their material
 * property blocks. The setters share one pattern: find the parts, write the values into the
 * blocks, then have each part refresh once. The multi-colour and hair setters reach only the body
 * and do nothing until it has been added, while the light goes to every part in the table.
 */
#include "story/avatars/XStoryAvatarNew.h"

using namespace Engine;

namespace {

const Vector3 kLightBase{0, 0, -1};

} // namespace

XStoryAvatarNew::XStoryAvatarNew()
    : _MultiColorR_ID(Shader::PropertyToID("_MultiColorR")), _MultiColorG_ID(Shader::PropertyToID("_MultiColorG")),
      _MultiColorB_ID(Shader::PropertyToID("_MultiColorB")),
      _MultiColorEnabled_ID(Shader::PropertyToID("_MultiColorEnabled")) {}

Ref<XStoryAvatarPartNew> XStoryAvatarNew::AddPart(int type) {
    if (!avatarParts) avatarParts = New<Map<int, Ref<XStoryAvatarPartNew>>>();
    if (const Ref<XStoryAvatarPartNew>* part = avatarParts->Find(type)) return *part;
    const Ref<XStoryAvatarNew> self(this);
    const Ref<XStoryAvatarPartNew> part = type == kBody
                                              ? Ref<XStoryAvatarPartNew>(New<XStoryAvatarBodyPart>(self, type))
                                              : New<XStoryAvatarPartNew>(self, type);
    avatarParts->Set(type, part);
    return part;
}

Ref<XStoryAvatarPartNew> XStoryAvatarNew::GetPart(int type) const {
    const Ref<XStoryAvatarPartNew>* part = avatarParts ? avatarParts->Find(type) : nullptr;
    return part ? *part : nullptr;
}

void XStoryAvatarNew::SetPartDirty(int type) {
    // The part must already have been made by AddPart.
    GetPart(type)->LoadAsset();
}

void XStoryAvatarNew::Clear() {
    if (!avatarParts) return;
    // The parts themselves stay in the table, so AddPart returns the same objects after a clear.
    for (const auto& [type, part] : *avatarParts) part->Clear();
}

void XStoryAvatarNew::OnPartComplete(const Ref<XStoryAvatarPartNew>& /*part*/) {}

void XStoryAvatarNew::TearDown() {
    Clear();
    onPartComplete = nullptr;
}

Ref<XStoryAvatarBodyPart> XStoryAvatarNew::BodyPart() const {
    const Ref<XStoryAvatarPartNew> part = GetPart(kBody);
    // The cast of a null part gives null, so callers need a single test for a body that is absent.
    return Ref<XStoryAvatarBodyPart>(dynamic_cast<XStoryAvatarBodyPart*>(part.get()));
}

void XStoryAvatarNew::Material_SetMulityColors(const Color& color1, const Color& color2, const Color& color3) {
    const Ref<XStoryAvatarBodyPart> body = BodyPart();
    if (!body) return;
    const Ref<MaterialPropertyBlock> block = body->bodyMaterialPropertyBlock();
    block->SetFloat(_MultiColorEnabled_ID, 1);
    block->SetColor(_MultiColorR_ID, color1);
    block->SetColor(_MultiColorG_ID, color2);
    block->SetColor(_MultiColorB_ID, color3);
    body->Material_RefreshMaterialPropertyBlock();
}

void XStoryAvatarNew::Material_DisableMulityColors() {
    const Ref<XStoryAvatarBodyPart> body = BodyPart();
    if (!body) return;
    // Only the switch goes to 0; the three colours stay in the block.
    body->bodyMaterialPropertyBlock()->SetFloat(_MultiColorEnabled_ID, 0);
    body->Material_RefreshMaterialPropertyBlock();
}

void XStoryAvatarNew::Material_SetHairColor(const Color& color) {
    const Ref<XStoryAvatarBodyPart> body = BodyPart();
    if (!body) return;
    body->hairMaterialPropertyBlock()->SetColor(_RepColor_ID, color);
    body->Material_RefreshMaterialPropertyBlock();
}

void XStoryAvatarNew::Material_SetLightData(const Vector3& lightDir, float lightPower, const Color& lightColor) {
    // The light is not remembered: a part added after this call gets it only from the next one.
    if (!avatarParts) return;
    // Zero angles leave (0, 0, -1); a turn of 180 degrees about y gives (0, 0, 1).
    const Vector3 direction = Quaternion::Euler(lightDir) * kLightBase;
    const Vector4 light(direction.x, direction.y, direction.z, 1);
    // Alpha is scaled too and nothing is clamped here: (1, 0.5, 0, 1) at power 2 becomes (2, 1, 0,
    // 2).
    const Color color(lightColor.r * lightPower, lightColor.g * lightPower, lightColor.b * lightPower,
                      lightColor.a * lightPower);
    const auto write = [&](MaterialPropertyBlock& block) {
        block.SetInt(_EnabledCustomLight_ID, 1);
        block.SetVector(_LightDir_ID, light);
        block.SetColor(_LightColor_ID, color);
        block.SetFloat(_LightCameraDir_ID, 0);
    };
    for (const auto& [type, part] : *avatarParts) {
        write(*part->bodyMaterialPropertyBlock());
        if (type == kBody) write(*part->faceMaterialPropertyBlock());
        part->Material_RefreshMaterialPropertyBlock();
    }
}
