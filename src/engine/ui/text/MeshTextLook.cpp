/*
 * Turns a finished layout into coloured quads, reading only the elements that the layout shows.
 * For characters, the glyph pictures are first gathered on one page; then the same elements are
 * walked up to three times, with a pass that varies only in colour, growth and offset. That page
 * goes back to the caller, since the quads' texture coordinates refer to it. Sprites take a
 * separate walk, because their coordinates come from the sprite asset instead.
 */
#include "engine/ui/text/MeshTextLook.h"

#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/TextQuads.h"
#include "engine/ui/text/TextSprites.h"

namespace Engine {
namespace {

// Turns the unit of `TextEffects` into ems: an outline width of 0.5 becomes a growth of 0.05.
constexpr float kEmsPerEffectUnit = 0.1f;
/// Leaves the outermost pixels of the field for the soft edge.
constexpr float kLargestGrowth = (kDistanceSpread - 1.0f) / kDistancePixelsPerEm;
constexpr float kStrokeThickness = 0.06f;
constexpr float kUnderlineHeight = -0.16f;
constexpr float kStrikethroughHeight = 0.28f;

/// One drawing of all characters. Lengths are in ems.
struct Pass {
    /// None for the characters themselves.
    std::optional<Color> color{};
    float growth = 0;
    Vector2 offset{};
};

GlyphKey KeyOf(const TextElement& element) {
    return {element.character, kDistancePixelsPerEm, element.style.bold};
}

// The vertices run clockwise from the top left, while `CornerColors` declares its bottom left
// before its bottom right, so the corners are matched by name.
void Paint(TextQuad& quad, Color color, const CornerColors& corners) {
    quad[0].color = color * corners.topLeft;
    quad[1].color = color * corners.topRight;
    quad[2].color = color * corners.bottomRight;
    quad[3].color = color * corners.bottomLeft;
}

void AddPass(MeshBuilder& mesh, const TextLayout& layout, const GlyphPage& page, const MeshTextLook& look,
             const Pass& pass) {
    // The shader moves the edge outwards by this much of the field's range.
    const float fieldGrowth = pass.growth * kDistancePixelsPerEm / (2 * kDistanceSpread);

    for (int i = 0; i < layout.shownElementCount(); ++i) {
        const TextElement& element = layout.text().elements[i];
        if (element.kind != TextElement::Kind::Character) continue;
        const TextStyle& style = element.style;
        // The offset grows with the character's own size: 0.05 em moves a character of size 40 by
        // 2 units.
        const Vector2 pen = layout.places()[i].pen + pass.offset * style.size;
        const Color color = ColorOf(style, look.color);

        // An effect's alpha is multiplied by the character's, so faded text fades its outline too:
        // 0.5 and 0.5 give 0.25. In the characters' own pass, one whose style has a colour keeps
        // it plain and takes no gradient.
        const auto add = [&](TextQuad quad) {
            if (pass.color)
                Paint(quad, pass.color->WithAlpha(pass.color->a * color.a), {});
            else
                Paint(quad, color, style.color ? CornerColors() : look.gradient);
            for (Vertex& vertex : quad) vertex.uv1.x = fieldGrowth;
            AddIfRoom(mesh, quad);
        };
        // Here the growth widens the rectangle itself, on all four sides. At size 20 with a growth
        // of 0.05 the margin is 1, so a stroke 1.2 high becomes 3.2 high.
        const auto addStroke = [&](float height) {
            const Vector2 margin = Vector2::one() * (pass.growth * style.size);
            const Vector2 size(layout.places()[i].advance, kStrokeThickness * style.size);
            add(SolidQuad({pen + Vector2(0, height * style.size) - margin, size + margin * 2}, page, color));
        };
        // Characters without ink were not gathered and may have no picture, but still get their
        // strokes. Each stroke spans one advance, so an underline runs on through spaces.
        if (const GlyphPicture* picture = page.Find(KeyOf(element)))
            add(GlyphQuad(*picture, pen, style.size, style.italic, color));
        if (style.underline) addStroke(kUnderlineHeight);
        if (style.strikethrough) addStroke(kStrikethroughHeight);
    }
}

} // namespace

// The results are listed in declaration order: top left, top right, bottom left, bottom right. A
// value outside the enumeration acts as FourCorners.
CornerColors CornerColors::InMode(GradientMode mode) const {
    switch (mode) {
    case GradientMode::Single: return {topLeft, topLeft, topLeft, topLeft};
    case GradientMode::Horizontal: return {topLeft, topRight, topLeft, topRight};
    case GradientMode::Vertical: return {topLeft, topLeft, bottomLeft, bottomLeft};
    default: return *this;
    }
}

Ref<GlyphPage> MeshTextLook::AddCharacters(MeshBuilder& mesh, const TextLayout& layout) const {
    std::vector<GlyphKey> glyphs;
    for (int i = 0; i < layout.shownElementCount(); ++i) {
        const TextElement& element = layout.text().elements[i];
        if (element.kind == TextElement::Kind::Character && Font::HasInk(element.character))
            glyphs.push_back(KeyOf(element));
    }
    // Every glyph has to be on the page before the first pass, which looks each one up under the
    // same key.
    const Ref<GlyphPage> page = layout.font()->Gather(GlyphForm::Distance, glyphs);

    // A negative width counts as no outline. The underlay below uses the same growth, so the
    // shadow of an outlined text is as wide as the outline.
    const float growth = Math::Clamp(effects.outlineWidth * kEmsPerEffectUnit, 0, kLargestGrowth);
    if (effects.underlayColor.a > 0) {
        AddPass(mesh, layout, *page, *this,
                {effects.underlayColor.ToColor(), growth, effects.underlayOffset * kEmsPerEffectUnit});
    }
    // Without growth the outline would lie exactly behind the characters, so the pass is left out.
    if (growth > 0) AddPass(mesh, layout, *page, *this, {effects.outlineColor.ToColor(), growth});
    AddPass(mesh, layout, *page, *this, {});
    return page;
}

void MeshTextLook::AddSprites(MeshBuilder& mesh, const TextLayout& layout, const TextSprites& sprites) const {
    for (int i = 0; i < layout.shownElementCount(); ++i) {
        const TextElement& element = layout.text().elements[i];
        if (element.kind != TextElement::Kind::Sprite || !sprites.IsDrawable(element.sprite)) continue;
        const Color tint = ColorOf(element.style, color);
        TextQuad quad = RectQuad(layout.PictureOf(i), sprites.UvOf(element.sprite), tint);
        // An untinted sprite keeps its own colours but still fades with the text; the gradient
        // multiplies both kinds.
        Paint(quad, tintsAllSprites || element.isTinted ? tint : Color::white().WithAlpha(tint.a), spriteGradient);
        AddIfRoom(mesh, quad);
    }
}

} // namespace Engine
