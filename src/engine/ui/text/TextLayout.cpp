/*
 * Breaks parsed text into lines and gives every element a pen position in a rectangle whose y axis
 * points up. The constructor measures advances, breaks lines, measures them, stacks them and
 * aligns them; each step reads what the earlier ones stored, so their order is fixed. Afterwards
 * the queries for cells, pictures and carets only read the result. The cache at the end keeps the
 * latest layout and builds another when an input that affects it changes.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/LineBreaking.h"
#include "engine/ui/text/TextSprites.h"

#include <algorithm>

namespace Engine {
namespace {

using Kind = TextElement::Kind;

/// Keeps a text that was given exactly its preferred size from wrapping or being cut through rounding.
constexpr float kFitTolerance = 0.01f;
/// The share of a sprite's height that hangs below the baseline, as that of an ideograph does.
constexpr float kSpriteDescent = 0.15f;

/// How much of the spare room lies to the left of the text, and how much above it.
Vector2 AlignmentFractions(Alignment alignment) {
    // The values form rows of three, from the top left. Value 5 is column 2 of row 1, which gives
    // (1, 0.5): right and middle. Values out of range are clamped.
    const int place = std::clamp(static_cast<int>(alignment), 0, static_cast<int>(Alignment::LowerRight));
    return Vector2(place % 3, place / 3) / 2;
}

// A sprite of size 20 hangs 3 below the baseline; a placeholder stands on it.
float PictureDescent(const TextElement& element) {
    return element.kind == Kind::Sprite ? element.style.size * kSpriteDescent : 0;
}

} // namespace

// A font size of zero or less becomes 1.
TextStyle BaseStyle(const TextSettings& settings) {
    return {.size = std::clamp(static_cast<float>(settings.fontSize), 1.0f, kLargestTextSize),
            .bold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldItalic,
            .italic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldItalic};
}

TextLayout::TextLayout(std::string_view source, const TextSettings& settings, Markup markup, const TextSprites* sprites)
    : m_Font(settings.font ? settings.font : Font::builtin()),
      m_Text(ParseMarkup(source, settings.richText ? markup : Markup::None, BaseStyle(settings), sprites)) {
    MeasureAdvances();
    // With an infinite width, only line feeds end a line.
    BreakLines(settings.horizontalOverflow == HorizontalOverflow::Wrap ? settings.rect.width : Math::kInfinity);
    for (Line& line : m_Lines) MeasureLine(line, BaseStyle(settings).size);
    StackLines(settings);
    Align(settings);
}

// Lets the breaking rules treat a sprite or placeholder as one character.
char32_t TextLayout::CharacterAt(int element) const {
    const TextElement& found = m_Text.elements[element];
    return found.kind == Kind::Character ? found.character : kInlineObject;
}

// A character's advance is measured in ems, and a picture's aspect serves as its width in ems:
// size 24 with aspect 1.5 advances by 36.
void TextLayout::MeasureAdvances() {
    m_Places.reserve(m_Text.elements.size());
    for (const TextElement& element : m_Text.elements) {
        const float ems = element.kind == Kind::Character
                              ? m_Font->Measure(element.character, element.style.bold).advance
                              : element.aspect;
        m_Places.push_back({.pen = {}, .advance = ems * element.style.size});
    }
}

// The lines cover the elements without gaps, each beginning where the last ended. This loop ends
// only because FindLineEnd returns more than `begin`.
void TextLayout::BreakLines(float maxWidth) {
    const int count = static_cast<int>(m_Places.size());
    for (int begin = 0; begin < count; begin = m_Lines.back().end)
        m_Lines.push_back({begin, FindLineEnd(begin, maxWidth)});
    // An empty text, or one ending in a line feed, gets an empty last line, so there is always a
    // line for the caret and for alignment.
    if (count == 0 || CharacterAt(count - 1) == U'\n') m_Lines.push_back({count, count});
}

// Fills the line greedily and falls back to the last allowed break. With five advances of 10, a
// limit of 45 and a break allowed before index 3, the fifth element overflows and the line ends at
// 3. Without such a break it ends before the element that overflowed, even inside a word.
int TextLayout::FindLineEnd(int begin, float maxWidth) const {
    const int count = static_cast<int>(m_Places.size());
    float width = 0;
    int lastBreak = begin;
    for (int i = begin; i < count; ++i) {
        const char32_t character = CharacterAt(i);
        // A line feed belongs to the line that it ends.
        if (character == U'\n') return i + 1;
        width += m_Places[i].advance;
        // The first element stays however wide it is, so that every line makes progress. A
        // breaking space adds to the width but never ends the line, so spaces can hang over the
        // edge.
        if (i == begin || IsBreakingSpace(character)) continue;
        if (CanBreakBetween(CharacterAt(i - 1), character)) lastBreak = i;
        if (width > maxWidth + kFitTolerance) return lastBreak > begin ? lastBreak : i;
    }
    return count;
}

void TextLayout::MeasureLine(Line& line, float emptySize) const {
    const FontFace& face = m_Font->face();
    const auto fit = [&line](float ascent, float descent) {
        line.ascent = std::max(line.ascent, ascent);
        line.descent = std::max(line.descent, descent);
    };
    // An empty line has no elements to measure, so it takes the height of the base size.
    if (line.begin == line.end) fit(face.ascent() * emptySize, face.descent() * emptySize);

    // An empty line ends at the element count, so the first test fails and nothing before its
    // start is read.
    const bool isWrapped = line.end < static_cast<int>(m_Places.size()) && CharacterAt(line.end - 1) != U'\n';
    float pen = 0;
    for (int i = line.begin; i < line.end; ++i) {
        const TextElement& element = m_Text.elements[i];
        const float size = element.style.size;
        // A picture's height is split at the baseline. The line's descent is kept at no less than
        // that of base-size text, even if it holds only pictures.
        if (element.kind == Kind::Character)
            fit(face.ascent() * size, face.descent() * size);
        else
            fit(size - PictureDescent(element), std::max(PictureDescent(element), face.descent() * emptySize));
        pen += m_Places[i].advance;
        // The pen moves over every element, but spaces at the end of a wrapped line are left out
        // of its width, so they do not disturb alignment.
        if (!isWrapped || !IsBreakingSpace(CharacterAt(i))) line.width = pen;
    }
}

/// Gives each line its baseline below a top edge at 0.
void TextLayout::StackLines(const TextSettings& settings) {
    const bool truncates = settings.verticalOverflow == VerticalOverflow::Truncate;
    for (int i = 0; i < static_cast<int>(m_Lines.size()); ++i) {
        Line& line = m_Lines[i];
        // The first line is neither tested for fit nor moved by the line spacing.
        if (i == 0) {
            line.origin.y = -line.ascent;
        } else {
            const Line& above = m_Lines[i - 1];
            // With an ascent of 8, a descent of 2 and a spacing of 1.5, the first baselines are at
            // -8 and -23.
            line.origin.y = above.origin.y - (above.descent + line.ascent) * settings.lineSpacing;
            const bool fits = !truncates || -line.bottom() <= settings.rect.height + kFitTolerance;
            // The count grows only while all lines above are shown, so a smaller line after a
            // truncated one stays hidden.
            if (fits && m_ShownLineCount == i) ++m_ShownLineCount;
        }
        // Truncated lines count too, so the preferred height does not depend on what fits.
        m_Size = {std::max(m_Size.x, line.width), std::max(m_Size.y, -line.bottom())};
    }
}

void TextLayout::Align(const TextSettings& settings) {
    const Vector2 alignment = AlignmentFractions(settings.alignment);
    const Rect& rect = settings.rect;
    // Only the shown lines are aligned vertically. A height of 40 in a rectangle 100 high with its
    // top at 50 begins at 20 when centred.
    const float shownHeight = -m_Lines[m_ShownLineCount - 1].bottom();
    const float top = rect.yMax() - (rect.height - shownHeight) * alignment.y;

    for (int index = 0; index < static_cast<int>(m_Lines.size()); ++index) {
        Line& line = m_Lines[index];
        // Adds to the baseline left by StackLines, so this may run only once for a layout.
        line.origin += Vector2(rect.x + (rect.width - line.width) * alignment.x, top);
        if (settings.alignByGeometry) line.origin.x += InkShift(line, alignment.x);
        Vector2 pen = line.origin;
        // Hidden lines get their places as well, so cells and carets can be asked for any element.
        for (int i = line.begin; i < line.end; ++i) {
            m_Places[i].pen = pen;
            m_Places[i].line = index;
            pen.x += m_Places[i].advance;
        }
    }
}

/// How far a line must move for its ink, not its side bearings, to meet the edge that it is aligned to.
float TextLayout::InkShift(const Line& line, float alignment) const {
    if (line.begin == line.end) return 0;
    const auto bearings = [this](int index) -> Vector2 {
        const TextElement& element = m_Text.elements[index];
        if (element.kind != Kind::Character || !Font::HasInk(element.character)) return {};
        const GlyphMetrics glyph = m_Font->Measure(element.character, element.style.bold);
        return Vector2(glyph.inkLeft, glyph.advance - glyph.inkRight) * element.style.size;
    };
    // Skips trailing characters without ink to find the right edge. The first element is not
    // skipped, so a leading space counts as a bearing of zero.
    int last = line.end - 1;
    while (last > line.begin && !Font::HasInk(CharacterAt(last))) --last;
    // Left alignment takes away the left bearing and right alignment adds the right one. Centred,
    // bearings of 2 and 4 move the line by 1.
    return Math::Lerp(-bearings(line.begin).x, bearings(last).y, alignment);
}

Rect TextLayout::CellOf(int element) const {
    const Place& place = m_Places[element];
    const Line& line = m_Lines[place.line];
    return {place.pen.x, line.bottom(), place.advance, line.ascent + line.descent};
}

Rect TextLayout::PictureOf(int element) const {
    const Place& place = m_Places[element];
    const TextElement& picture = m_Text.elements[element];
    return {place.pen.x, place.pen.y - PictureDescent(picture), place.advance, picture.style.size};
}

// Any index past the elements means the end of the text. The last line is never a wrapped one, so
// its width includes trailing spaces and the caret stands after them.
Rect TextLayout::CaretBefore(int element) const {
    const bool isAtEnd = element >= static_cast<int>(m_Places.size());
    const Line& line = isAtEnd ? m_Lines.back() : m_Lines[m_Places[element].line];
    const float x = isAtEnd ? line.origin.x + line.width : m_Places[element].pen.x;
    return {x, line.bottom(), 0, line.ascent + line.descent};
}

// Takes the first line from the top whose bottom is not above the point. Points above the text
// thus fall to the first line, those below it to the last, and a gap between lines belongs to the
// lower one.
int TextLayout::NearestCaret(Vector2 point) const {
    const auto line =
        std::find_if(m_Lines.begin(), m_Lines.end() - 1, [&](const Line& l) { return point.y >= l.bottom(); });
    // The place after a line's last element is shown at the start of the next line.
    const int last = line == m_Lines.end() - 1 ? line->end : line->end - 1;
    // The caret changes sides at the middle of an advance: with a pen at 10 and an advance of 8, x
    // = 13 gives this element and x = 15 the next.
    for (int i = line->begin; i < last; ++i) {
        if (point.x < m_Places[i].pen.x + m_Places[i].advance / 2) return i;
    }
    return last;
}

const TextLayout& TextLayoutCache::Get(const std::string& source, TextSettings settings, Markup markup,
                                       const Ref<TextSprites>& sprites) {
    // Neither value affects the layout, so both are made constant here and a change of colour or
    // canvas scale reuses it.
    settings.color = {};
    settings.scaleFactor = 1;
    // A layout whose font reference has become empty is rebuilt too, because measuring and drawing
    // go through that font.
    if (!m_Layout || !m_Layout->font() || source != m_Source || settings != m_Settings || markup != m_Markup ||
        sprites != m_Sprites) {
        // This replaces the layout in place, so references from earlier calls no longer show the
        // old one.
        m_Layout.emplace(source, settings, markup, sprites ? sprites.get() : nullptr);
        m_Source = source;
        m_Settings = std::move(settings);
        m_Markup = markup;
        m_Sprites = sprites;
    }
    return *m_Layout;
}

const TextLayout& TextLayoutCache::GetUnwrapped(const std::string& source, TextSettings settings, Markup markup,
                                                const Ref<TextSprites>& sprites) {
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    // The rectangle is cleared so that resizing does not force a new layout; without wrapping, the
    // measured size does not depend on it.
    settings.rect = {};
    return Get(source, std::move(settings), markup, sprites);
}

} // namespace Engine
