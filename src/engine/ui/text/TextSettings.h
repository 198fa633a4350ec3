#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
enum class HorizontalOverflow { Wrap, Overflow };
/// `Truncate` drops the lines that do not fit, but never the first.
enum class VerticalOverflow { Truncate, Overflow };

/// Everything but the string that decides how a text is laid out.
struct TextSettings {
    /// None stands for the built-in font.
    Ref<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    /// The distance between baselines, as a multiple of the font's own.
    float lineSpacing = 1;
    bool richText = false;
    Alignment alignment = Alignment::UpperLeft;
    /// Aligns each line by its ink instead of its pen positions.
    bool alignByGeometry = false;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    /// The area to fill, y up.
    Rect rect;
    /// Screen pixels per unit. It decides how finely glyphs are drawn, never where.
    float scaleFactor = 1;

    bool operator==(const TextSettings&) const = default;
};

} // namespace Engine
