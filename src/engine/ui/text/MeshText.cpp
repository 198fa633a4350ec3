/*
 * Builds the mesh of a text whose outline and underlay come from its own fields or, where those
 * are unset, from its material. Materials can change without telling the text, so active texts
 * with their own material are registered, and `FollowMaterials` compares their current effects
 * with those last built. A difference marks the vertices dirty, and `OnPopulateMesh` then records
 * the new effects.
 */
#include "engine/ui/text/MeshText.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Registry.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/text/TextSprites.h"

namespace Engine {
namespace {

/// "_OutlineWidthEX" widens the outline by this much of its value.
constexpr float kExtraOutlineShare = 0.3f;

EngineStatic<Ref<Material>> s_DefaultMaterial;
/// The enabled texts that have a material of their own.
EngineStatic<Registry<MeshText>> s_WithMaterial;

const FrameTask s_FollowMaterials(Phase::Interface, &MeshText::FollowMaterials, -1);

void ReadOutline(const Material& material, TextEffects& effects) {
    // With the keyword off, the effects passed in stay as they are.
    if (!material.IsKeywordEnabled("OUTLINE_ON")) return;
    // A width of 0.1 and an extra of 0.2 give 0.1 + 0.2 * 0.3 = 0.16.
    effects.outlineWidth =
        material.GetFloat("_OutlineWidth") + material.GetFloat("_OutlineWidthEX") * kExtraOutlineShare;
    effects.outlineColor = material.GetColor("_OutlineColor");
}

void ReadUnderlay(const Material& material, TextEffects& effects) {
    static const int s_Direction = PropertyNames::IdOf("_UnderlayDirection");
    if (!material.IsKeywordEnabled("UNDERLAY_ON")) return;
    const float angle = material.GetFloat(s_Direction) * Math::kDegToRad;
    // The direction is an angle in degrees, counted from the x axis: 90 with a width of 2 gives an
    // offset of (0, 2).
    effects.underlayOffset = Vector2(std::cos(angle), std::sin(angle)) * material.GetFloat("_UnderlayWidth");
    effects.underlayColor = material.GetColor("_UnderlayColor");
}

} // namespace

MeshText::MeshText() : TextGraphic(Markup::Mesh) {
    m_VerticalOverflow = VerticalOverflow::Overflow;
}

void MeshText::set_alpha(float alpha) {
    ChangeLook(m_Color.a, alpha);
}

void MeshText::set_outlineColor(Color32 color) {
    if (color == outlineColor()) return;
    // Stores a width along with the colour, because `CurrentEffects` lets the material replace
    // both while the text's own width is not above 0.
    m_OutlineWidth = outlineWidth();
    m_OutlineColor = color;
    SetVerticesDirty();
}

void MeshText::set_material(const Ref<Material>& material) {
    TextGraphic::set_material(material);
    WatchMaterial();
    SetVerticesDirty();
}

Ref<Material> MeshText::defaultMaterial() const {
    Ref<Material>& material = *s_DefaultMaterial;
    if (!material) material = New<Material>(Shader::Find("Engine/MeshText"));
    return material;
}

std::optional<TextLink> MeshText::FindLink(Vector2 screenPoint, const Ref<Camera>& camera) const {
    const TextLayout& placed = layout();
    Vector2 point;
    if (!RectGeometry::ScreenPointToLocalPoint(transform(), screenPoint, camera, point)) return std::nullopt;
    for (int i = 0; i < placed.shownElementCount(); ++i) {
        const int link = placed.text().elements[i].style.link;
        // Elements outside any link have a negative index. Where cells overlap, the first element
        // wins.
        if (link >= 0 && placed.CellOf(i).Contains(point)) return placed.text().links[link];
    }
    return std::nullopt;
}

void MeshText::FollowMaterials() {
    // Avoids creating the registry just to find it empty.
    if (!s_WithMaterial.IfMade()) return;
    s_WithMaterial->ForEach([](MeshText& text) {
        if (text.CurrentEffects() != text.m_BuiltEffects) text.SetVerticesDirty();
    });
}

void MeshText::OnEnable() {
    TextGraphic::OnEnable();
    WatchMaterial();
}

void MeshText::OnDisable() {
    TextGraphic::OnDisable();
    WatchMaterial();
}

// Settles the registration from the current state, so enabling, disabling and a new material can
// all use it. The registry is given a plain pointer, so a text must leave it when disabled.
void MeshText::WatchMaterial() {
    if (IsActive() && m_Material)
        s_WithMaterial->Add(this);
    else if (s_WithMaterial.IfMade())
        s_WithMaterial->Remove(this);
}

void MeshText::OnPopulateMesh(MeshBuilder& mesh) {
    const TextLayout& placed = layout();
    const MeshTextLook look = CurrentLook();
    // Taken from the same look that draws the characters, so the later comparison is with what the
    // mesh really shows.
    m_BuiltEffects = look.effects;
    FinishMesh(mesh, look.AddCharacters(mesh, placed));

    const auto isSprite = [](const TextElement& element) { return element.kind == TextElement::Kind::Sprite; };
    // Sprites have another texture and material than the glyphs and so need a layer of their own,
    // added only when the text contains one.
    if (m_SpriteAsset && std::ranges::any_of(placed.text().elements, isSprite)) {
        look.AddSprites(AddLayer(m_SpriteAsset->texture, Graphic::defaultMaterial()), placed, *m_SpriteAsset);
    }
}

TextEffects MeshText::CurrentEffects() const {
    TextEffects effects{m_OutlineWidth, m_OutlineColor, m_UnderlayColor, m_UnderlayOffset};
    // Outline and underlay are decided separately: a text with its own outline can still take its
    // underlay from the material.
    if (m_Material && m_OutlineWidth <= 0) ReadOutline(*m_Material, effects);
    if (m_Material && m_UnderlayColor.a == 0) ReadUnderlay(*m_Material, effects);
    return effects;
}

MeshTextLook MeshText::CurrentLook() const {
    const CornerColors spriteGradient{m_SpriteGradientTop, m_SpriteGradientTop, m_SpriteGradientBottom,
                                      m_SpriteGradientBottom};
    return {.color = m_Color,
            .gradient = m_EnableVertexGradient ? m_ColorGradient.InMode(m_ColorMode) : CornerColors(),
            .effects = CurrentEffects(),
            .spriteGradient = m_EnableSpriteGradient ? spriteGradient : CornerColors(),
            .tintsAllSprites = m_TintAllSprites};
}

} // namespace Engine
