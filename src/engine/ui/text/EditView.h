#pragma once

#include "engine/ui/text/EditBuffer.h"
#include "engine/ui/text/TextGraphic.h"

namespace Engine {

/// Shows as much of an edited text as fits its label, scrolled so that the caret is in sight.
class HOST_ONLY EditView {
public:
    /// Gives `label` its part of `characters`, and the settings that editing needs.
    void Show(TextGraphic& label, const std::u32string& characters, int caret, bool multiLine);

    /// These take and give positions in the whole text, as last shown.
    Rect CaretRect(const TextGraphic& label, int position) const;
    /// One rectangle for each line that is in sight.
    std::vector<Rect> RangeRects(const TextGraphic& label, int begin, int end) const;
    /// Beyond the part in sight it gives the first position out of sight, so that dragging scrolls.
    int PositionAt(const TextGraphic& label, Vector2 localPoint) const;
    /// The position `lines` lines further down.
    int PositionBelow(int position, int lines) const;

private:
    void ScrollAlongLine(int caret, float width);
    void ScrollByLines(int caret, float height);

    TextLayoutCache m_Cache;
    /// Of the whole text; points into the cache.
    const TextLayout* m_Whole = nullptr;
    int m_Begin = 0;
    int m_End = 0;
};

} // namespace Engine
