#pragma once

#include "engine/base/Color32.h"
#include "engine/base/Markers.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextSprites;

struct HOST_ONLY TextStyle {
    float size = 0;
    /// None leaves it to the text's own colour.
    std::optional<Color32> color{};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    /// An index into `StyledText::links`, or -1.
    int link = -1;
};

/// One thing that takes a place in a line.
struct HOST_ONLY TextElement {
    enum class Kind { Character, Placeholder, Sprite };

    Kind kind = Kind::Character;
    char32_t character = 0;
    /// The UTF-16 index in the source string at which it, or its tag, begins.
    int unit = 0;
    TextStyle style{};
    /// Width over height of a placeholder or sprite, whose height is `style.size`.
    float aspect = 1;
    /// An index into the text's `TextSprites`.
    int sprite = 0;
    bool isTinted = false;
};

/// A `<link=id>text</link>` of a mesh text.
struct TextLink {
    std::string id;
    /// Without markup.
    std::string text;
};

/// A string with its markup resolved.
struct HOST_ONLY StyledText {
    std::vector<TextElement> elements;
    std::vector<TextLink> links;
    /// The length of the source string in UTF-16 units.
    int unitCount = 0;
};

/// Which tags are understood: none, those of `Text`, or those of `MeshText`.
enum class Markup { None, Plain, Mesh };

/// The largest font, placeholder or sprite size that a tag may ask for.
constexpr float kLargestTextSize = 500;

/// Never fails: an unknown tag, one with a bad value and a closing tag that closes nothing stay in the text as they
/// were written. A tag that is never closed lasts to the end. `sprites` may be null.
StyledText ParseMarkup(std::string_view source, Markup markup, const TextStyle& base, const TextSprites* sprites);

} // namespace Engine
