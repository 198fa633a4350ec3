/*
 * Meshes plain text with one quad for each UTF-16 unit, and measures strings without a component.
 * A PlainMesher first gathers the glyphs at the pixel size they will have on screen, then walks
 * units and elements in step to add the quads. Gathering and drawing must build their keys in the
 * same way, or the pictures would not be found. The generator's own calls share a layout cache,
 * while the static entry point takes a layout that the caller already has.
 */
#include "engine/ui/text/TextGenerator.h"

#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextQuads.h"

namespace Engine {
namespace {

/// Larger glyphs are stretched from this size.
constexpr int kLargestPixelsPerEm = 160;
// The scale is a divisor when pens are snapped, so zero and negative values, and NaN, are replaced
// by this.
constexpr float kSmallestScale = 0.01f;
/// Widgets draw underlines with its picture, so it is kept on the page of every text.
constexpr char32_t kEmDash = 0x2014;

bool IsGlyph(const TextElement& element) {
    return element.kind == TextElement::Kind::Character && Font::HasInk(element.character);
}

class PlainMesher {
public:
    PlainMesher(const TextLayout& layout, const TextSettings& settings)
        : m_Layout(layout), m_Color(settings.color),
          m_Scale(settings.scaleFactor > kSmallestScale ? settings.scaleFactor : kSmallestScale),
          m_Page(GatherGlyphs(settings)) {}

    const Ref<GlyphPage>& page() const { return m_Page; }

    // Relies on elements being in unit order. In "<b>A</b>", units 0 to 2 get empty quads at the
    // line's origin, unit 3 draws the A, and units 4 to 7 get empty quads at its right edge. Once
    // the shown elements run out, the remaining units collapse at the last pen position.
    void AddTo(MeshBuilder& mesh) const {
        const std::vector<TextElement>& elements = m_Layout.text().elements;
        Vector2 pen = m_Layout.lines().front().origin;
        int next = 0;
        for (int unit = 0; unit < m_Layout.text().unitCount; ++unit) {
            if (next < m_Layout.shownElementCount() && elements[next].unit == unit) {
                AddIfRoom(mesh, QuadOf(next));
                const TextLayout::Place& place = m_Layout.places()[next++];
                pen = place.pen + Vector2(place.advance, 0);
            } else {
                AddIfRoom(mesh, EmptyQuad(pen));
            }
        }
    }

private:
    // Size 14 at a scale of 1.5 asks for a picture of 21 pixels per em.
    GlyphKey KeyOf(char32_t character, const TextStyle& style) const {
        return {character, std::clamp(Math::RoundToInt(style.size * m_Scale), 1, kLargestPixelsPerEm), style.bold};
    }

    // Starts with the em dash in the base style, so even an empty text gathers a glyph.
    Ref<GlyphPage> GatherGlyphs(const TextSettings& settings) const {
        std::vector<GlyphKey> glyphs{KeyOf(kEmDash, BaseStyle(settings))};
        for (int i = 0; i < m_Layout.shownElementCount(); ++i) {
            const TextElement& element = m_Layout.text().elements[i];
            if (IsGlyph(element)) glyphs.push_back(KeyOf(element.character, element.style));
        }
        return m_Layout.font()->Gather(GlyphForm::Coverage, glyphs);
    }

    TextQuad QuadOf(int index) const {
        const TextElement& element = m_Layout.text().elements[index];
        const Color color = ColorOf(element.style, m_Color);
        if (element.kind == TextElement::Kind::Placeholder) return RectQuad(m_Layout.PictureOf(index), {}, color);

        const Vector2 pen = m_Layout.places()[index].pen;
        const GlyphKey key = KeyOf(element.character, element.style);
        const GlyphPicture* picture = IsGlyph(element) ? m_Page->Find(key) : nullptr;
        if (!picture) return EmptyQuad(pen);

        // A picture is sharp only when its pixels fall on the screen's.
        const Vector2 snappedPen = Vector2(Math::Round(pen.x * m_Scale), Math::Round(pen.y * m_Scale)) / m_Scale;
        // Between the limits, the em is worked back from the rounded pixel size, so that picture
        // and screen pixels match: size 14.3 at scale 1 is drawn at 14. At a limit the picture no
        // longer follows the size, so the true size is used: 200 at scale 1 stretches a picture of
        // 160.
        const bool isStretched = key.pixelsPerEm == 1 || key.pixelsPerEm == kLargestPixelsPerEm;
        const float em = isStretched ? element.style.size : key.pixelsPerEm / m_Scale;
        return GlyphQuad(*picture, snappedPen, em, element.style.italic, color);
    }

    TextQuad EmptyQuad(Vector2 pen) const { return RectQuad({pen, Vector2::zero()}, {}, m_Color); }

    // The order of these fields matters: initialising the page calls GatherGlyphs, which reads the
    // layout and the scale.
    const TextLayout& m_Layout;
    Color m_Color;
    float m_Scale;
    Ref<GlyphPage> m_Page;
};

} // namespace

// The cache holds a single layout, so switching between this and the wrapped calls usually lays
// the text out again.
float TextGenerator::GetPreferredWidth(const std::string& text, const TextSettings& settings) {
    return m_Layout.GetUnwrapped(text, settings, Markup::Plain).size().x;
}

float TextGenerator::GetPreferredHeight(const std::string& text, const TextSettings& settings) {
    return m_Layout.Get(text, settings, Markup::Plain).size().y;
}

// The settings are passed on separately because the cached layout does not follow their colour and
// scale.
void TextGenerator::Populate(const std::string& text, const TextSettings& settings) {
    m_Mesh->Clear();
    AddQuads(*m_Mesh, m_Layout.Get(text, settings, Markup::Plain), settings);
}

Ref<GlyphPage> TextGenerator::AddQuads(MeshBuilder& mesh, const TextLayout& layout, const TextSettings& settings) {
    const PlainMesher mesher(layout, settings);
    mesher.AddTo(mesh);
    return mesher.page();
}

} // namespace Engine
