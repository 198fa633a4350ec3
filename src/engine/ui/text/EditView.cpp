/*
 * Lays out the whole text in a cache, picks the range from m_Begin to m_End that fits around the
 * caret, and gives the label only that part. Show() has to run before the other methods are
 * useful, as they shift between positions in the whole text and in the label by m_Begin. The range
 * is kept from one call to the next, so the view scrolls only as far as it must.
 */
#include "engine/ui/text/EditView.h"

#include "engine/base/Utf8.h"

namespace Engine {

void EditView::Show(TextGraphic& label, const std::u32string& characters, int caret, bool multiLine) {
    label.set_richText(false);
    label.set_horizontalOverflow(multiLine ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow);
    label.set_verticalOverflow(VerticalOverflow::Overflow);

    const TextSettings settings = label.GetSettings();
    // Laid out with the label's own settings, read after the overflow modes are set, so that lines
    // break alike in both.
    m_Whole = &m_Cache.Get(Utf8::Encode(characters), settings, Markup::None);
    if (multiLine)
        ScrollByLines(caret, settings.rect.height);
    else
        ScrollAlongLine(caret, settings.rect.width);

    std::u32string_view shown = std::u32string_view(characters).substr(m_Begin, m_End - m_Begin);
    // The line feed before the lines that are out of sight would add an empty line.
    if (m_End < static_cast<int>(characters.size()) && shown.ends_with(U'\n')) shown.remove_suffix(1);
    label.set_text(Utf8::Encode(shown));
}

void EditView::ScrollAlongLine(int caret, float width) {
    const int count = static_cast<int>(m_Whole->places().size());
    const auto fits = [&](int from, int to) {
        return m_Whole->CaretBefore(to).x - m_Whole->CaretBefore(from).x <= width;
    };
    // Goes back to the caret if that lies before the view, then further back while all the rest of
    // the text fits, so that erasing leaves no needless gap. After that it goes forward until the
    // caret fits. With characters 10 wide, a width of 50 and the caret at 7 of 8, a view from 0
    // moves to 2 and ends at 7.
    m_Begin = std::min(m_Begin, caret);
    while (m_Begin > 0 && fits(m_Begin - 1, count)) --m_Begin;
    while (m_Begin < caret && !fits(m_Begin, caret)) ++m_Begin;
    for (m_End = caret; m_End < count && fits(m_Begin, m_End + 1);) ++m_End;
}

void EditView::ScrollByLines(int caret, float height) {
    const std::vector<TextLayout::Line>& lines = m_Whole->lines();
    const int lastLine = static_cast<int>(lines.size()) - 1;
    const auto lineOf = [&](int position) {
        // The position after the last character has no place of its own and counts as the last
        // line.
        return position < lines.back().end ? m_Whole->places()[position].line : lastLine;
    };
    const auto fits = [&](int from, int to) { return lines[from].top() - lines[to].bottom() <= height; };

    int last = lineOf(caret);
    // The old beginning may lie below the caret's line or past the end of a shortened text, hence
    // the bound.
    int first = std::min(lineOf(m_Begin), last);
    while (first > 0 && fits(first - 1, lastLine)) --first;
    while (first < last && !fits(first, last)) ++first;
    while (last < lastLine && fits(first, last + 1)) ++last;
    m_Begin = lines[first].begin;
    m_End = lines[last].end;
}

Rect EditView::CaretRect(const TextGraphic& label, int position) const {
    // Positions before the part in sight give the caret at its start.
    return label.layout().CaretBefore(std::max(position - m_Begin, 0));
}

std::vector<Rect> EditView::RangeRects(const TextGraphic& label, int begin, int end) const {
    const TextLayout& shown = label.layout();
    std::vector<Rect> rects;
    for (const TextLayout::Line& line : shown.lines()) {
        const int first = std::max(begin - m_Begin, line.begin);
        // The last character is inclusive, hence the -1. With m_Begin at 10, a range from 12 to 15
        // covers characters 2 to 4 of the label, and lines it does not touch are skipped below.
        const int last = std::min(end - m_Begin, line.end) - 1;
        if (first > last) continue;
        rects.push_back(shown.CellOf(first));
        rects.back().set_xMax(shown.CellOf(last).xMax());
    }
    return rects;
}

int EditView::PositionAt(const TextGraphic& label, Vector2 localPoint) const {
    const TextLayout& shown = label.layout();
    const int position = shown.NearestCaret(localPoint);
    if (label.GetPixelAdjustedRect().Contains(localPoint)) return m_Begin + position;
    // With m_Begin at 10 and 5 characters in sight, a point outside gives 9 when nearest the start
    // and 16 when nearest the end. At the start of the text this is -1, which
    // EditBuffer::MoveCaret() clamps.
    return m_Begin + position - (position == 0) + (position == static_cast<int>(shown.places().size()));
}

int EditView::PositionBelow(int position, int lines) const {
    if (!m_Whole) return position;
    const Rect caret = m_Whole->CaretBefore(position);
    // Aims from the caret's centre, one caret height per line. Down is negative y, so a negative
    // count goes up.
    return m_Whole->NearestCaret(caret.center() - Vector2(0, caret.height * lines));
}

} // namespace Engine
