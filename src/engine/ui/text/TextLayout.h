#pragma once

#include "engine/ui/text/TextMarkup.h"
#include "engine/ui/text/TextSettings.h"

namespace Engine {

/// The style of the text outside all tags.
TextStyle BaseStyle(const TextSettings& settings);

/// Where every element of a string goes: the one layout behind plain text, mesh text, measuring and the input field.
/// It needs no glyph pictures and does not depend on the screen.
class HOST_ONLY TextLayout {
public:
    struct Line {
        /// The range of elements, with the line feed or the spaces that end the line.
        int begin = 0;
        int end = 0;
        /// Without those.
        float width = 0;
        float ascent = 0;
        float descent = 0;
        /// The pen position at the start of the baseline.
        Vector2 origin{};

        float top() const { return origin.y + ascent; }
        float bottom() const { return origin.y - descent; }
    };

    struct Place {
        /// On the baseline.
        Vector2 pen;
        float advance = 0;
        int line = 0;
    };

    TextLayout(std::string_view source, const TextSettings& settings, Markup markup,
               const TextSprites* sprites = nullptr);

    const Ref<Font>& font() const { return m_Font; }
    const StyledText& text() const { return m_Text; }
    /// One for each element.
    const std::vector<Place>& places() const { return m_Places; }
    /// At least one; truncated lines included.
    const std::vector<Line>& lines() const { return m_Lines; }
    int shownLineCount() const { return m_ShownLineCount; }
    /// The elements before this index are on the lines that are shown.
    int shownElementCount() const { return m_Lines[m_ShownLineCount - 1].end; }
    /// The width of the widest line and the height of all lines.
    Vector2 size() const { return m_Size; }

    /// As wide as the element's advance and as high as its line.
    Rect CellOf(int element) const;
    /// The area that a placeholder or sprite fills.
    Rect PictureOf(int element) const;
    /// The widthless cell in front of an element; the element count stands for the end of the text.
    Rect CaretBefore(int element) const;
    /// The element in front of which a click at `point` puts the caret.
    int NearestCaret(Vector2 point) const;

private:
    void MeasureAdvances();
    void BreakLines(float maxWidth);
    int FindLineEnd(int begin, float maxWidth) const;
    void MeasureLine(Line& line, float emptySize) const;
    void StackLines(const TextSettings& settings);
    void Align(const TextSettings& settings);
    float InkShift(const Line& line, float alignment) const;
    char32_t CharacterAt(int element) const;

    Ref<Font> m_Font;
    StyledText m_Text;
    std::vector<Place> m_Places;
    std::vector<Line> m_Lines;
    int m_ShownLineCount = 1;
    Vector2 m_Size;
};

/// Lays a text out again only when something that matters to the layout has changed.
class HOST_ONLY TextLayoutCache {
public:
    /// Valid until the next call.
    const TextLayout& Get(const std::string& source, TextSettings settings, Markup markup,
                          const Ref<TextSprites>& sprites = {});
    /// The same for the text without wrapping, wherever its rectangle is.
    const TextLayout& GetUnwrapped(const std::string& source, TextSettings settings, Markup markup,
                                   const Ref<TextSprites>& sprites = {});

private:
    std::string m_Source;
    TextSettings m_Settings;
    Markup m_Markup = Markup::None;
    Ref<TextSprites> m_Sprites;
    std::optional<TextLayout> m_Layout;
};

} // namespace Engine
