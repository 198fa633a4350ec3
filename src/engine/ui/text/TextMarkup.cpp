/*
 * Turns a string with tags into a flat list of styled elements, in one pass from left to right. At
 * each position the parser first looks for a tag and tries to apply it, which changes the current
 * style, adds an element or switches verbatim mode. A refused tag falls through to the character
 * path, so it shows up as written. Each element takes a copy of the style current at that moment,
 * so later tags leave it alone. Each style property keeps its own stack of covered values, so tags
 * for different properties may overlap without closing in reverse order.
 */
#include "engine/ui/text/TextMarkup.h"

#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"
#include "engine/ui/text/TextSprites.h"

namespace Engine {
namespace {

/// Bounds the search for the end of a tag, so that a run of '<' costs no more than other text.
constexpr size_t kLongestTag = 512;
// The largest width over height of a placeholder.
constexpr float kWidestPlaceholder = 100;

/// `<name=value attribute=value ...>`, or `</name>`.
struct Tag {
    std::string name;
    bool isClosing = false;
    // The value and the attribute texts point into the source string, so a tag must not outlive
    // it. The names are lower-cased copies.
    std::string_view value;
    std::vector<std::pair<std::string, std::string_view>> attributes;

    // When a key is repeated, the first one counts.
    std::optional<std::string_view> Attribute(std::string_view key) const {
        for (const auto& [attribute, text] : attributes) {
            if (attribute == key) return text;
        }
        return std::nullopt;
    }
};

std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
    // Without a stop character the search gives npos, so the whole rest is taken. A stop that is
    // found stays in the text for the caller to examine.
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

bool Skip(std::string_view& text, char character) {
    if (!text.starts_with(character)) return false;
    text.remove_prefix(1);
    return true;
}

/// Empty when no "=" follows; none when a quote is left open.
std::optional<std::string_view> TakeValue(std::string_view& text) {
    if (!Skip(text, '=')) return std::string_view();
    if (!Skip(text, '"')) return TakeUntil(text, " ");
    const std::string_view value = TakeUntil(text, "\"");
    return Skip(text, '"') ? std::optional(value) : std::nullopt;
}

/// `body` is what stands between the angle brackets.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    tag.isClosing = Skip(body, '/');
    // Has to come before the name is read, so that "br/" yields the name "br".
    if (body.ends_with('/')) body.remove_suffix(1);
    tag.name = Strings::ToLower(TakeUntil(body, " ="));
    if (tag.isClosing && !body.empty()) return std::nullopt;

    const auto value = TakeValue(body);
    if (!value) return std::nullopt;
    tag.value = *value;
    // For "quad size=20 width=2" the name is "quad", the value is empty because a space follows,
    // and the loop collects size 20 and width 2. An attribute without a value refuses the whole
    // tag.
    while (!body.empty()) {
        if (Skip(body, ' ')) continue;
        std::string key = Strings::ToLower(TakeUntil(body, " ="));
        const auto attribute = TakeValue(body);
        if (!attribute || attribute->empty()) return std::nullopt;
        tag.attributes.emplace_back(std::move(key), *attribute);
    }
    return tag;
}

std::optional<float> InRange(std::optional<float> number, float largest) {
    // Zero is refused, and so is NaN, because it fails every comparison.
    return number && *number > 0 && *number <= largest ? number : std::nullopt;
}

std::optional<Color32> ReadColor(std::string_view text) {
    Color color;
    return Color::TryParseHtml(std::string(text), color) ? std::optional<Color32>(color) : std::nullopt;
}

/// One property of the style, with the values that its open tags have covered up.
template <class T> class Nesting {
public:
    explicit Nesting(T& current) : m_Current(current) {}

    template <class Value> bool Open(const std::optional<Value>& value) {
        if (!value) return false;
        // Sizes 20 and then 30 opened over 14 leave 14 and 20 covered; closing returns to 20, then
        // to 14.
        m_Covered.push_back(std::exchange(m_Current, *value));
        return true;
    }

    bool Close() {
        // Nothing is open, so the closing tag is refused and stays visible.
        if (m_Covered.empty()) return false;
        m_Current = m_Covered.back();
        m_Covered.pop_back();
        return true;
    }

private:
    T& m_Current;
    std::vector<T> m_Covered;
};

// Good for one string: Parse moves the result out, and the style is not reset afterwards.
class Parser {
public:
    Parser(Markup markup, const TextStyle& base, const TextSprites* sprites)
        : m_Markup(markup), m_BaseSize(base.size), m_Sprites(sprites), m_Style(base) {}

    StyledText Parse(std::string_view source) {
        // An element uses up at least one byte of the source, so this is room enough for all of
        // them.
        m_Result.elements.reserve(source.size());
        size_t offset = 0;
        while (offset < source.size()) {
            const std::string_view tag = TagAt(source.substr(offset));
            if (!tag.empty() && Apply(tag.substr(1, tag.size() - 2))) {
                offset += tag.size();
                // Counted after the tag is applied, so an element that the tag adds gets the
                // position of its '<'.
                m_Result.unitCount += Utf16::Length(tag);
                continue;
            }
            // After a refused tag this takes just its '<'. The rest follows as plain characters,
            // since TagAt allows no second '<' inside a tag.
            const char32_t character = Utf8::Next(source, offset);
            AddCharacter(character);
            // Characters above 0xFFFF are surrogate pairs in UTF-16.
            m_Result.unitCount += character > 0xFFFF ? 2 : 1;
        }
        return std::move(m_Result);
    }

private:
    /// The text from a leading '<' to its '>', or nothing.
    std::string_view TagAt(std::string_view rest) const {
        if (m_Markup == Markup::None || rest.front() != '<') return {};
        // Another '<' also ends the search: in "<<b>" the first '<' is text and the second begins
        // the tag.
        const size_t end = rest.substr(0, kLongestTag).find_first_of("<>", 1);
        return end != rest.npos && rest[end] == '>' ? rest.substr(0, end + 1) : std::string_view();
    }

    /// False when the tag is to be shown as text.
    bool Apply(std::string_view body) {
        const std::optional<Tag> tag = ReadTag(body);
        if (!tag) return false;
        // In verbatim mode every tag but the closing "noparse" is refused and therefore shown.
        if (m_IsVerbatim) {
            m_IsVerbatim = !(tag->isClosing && tag->name == "noparse");
            return !m_IsVerbatim;
        }
        if (tag->name == "b") return Switch(m_Bold, *tag);
        if (tag->name == "i") return Switch(m_Italic, *tag);
        // The short form that starts with '#' opens the same property, so this closing tag ends it
        // too.
        if (tag->name == "color") return tag->isClosing ? m_Color.Close() : m_Color.Open(ReadColor(tag->value));
        if (tag->name == "size") return tag->isClosing ? m_Size.Close() : m_Size.Open(ReadSize(tag->value));
        if (m_Markup == Markup::Mesh) return ApplyMeshTag(*tag);
        return tag->name == "quad" && !tag->isClosing && AddPlaceholder(*tag);
    }

    bool ApplyMeshTag(const Tag& tag) {
        if (tag.name == "u") return Switch(m_Underline, tag);
        if (tag.name == "s") return Switch(m_Strikethrough, tag);
        if (tag.name == "link") return tag.isClosing ? m_Link.Close() : OpenLink(tag.value);
        // The tags below have no closing form here; a closing "noparse" outside verbatim mode is
        // shown as text.
        if (tag.isClosing) return false;
        if (tag.name.starts_with('#')) return m_Color.Open(ReadColor(tag.name));
        if (tag.name == "sprite") return AddSprite(tag);
        if (tag.name == "br") {
            // Goes the way of a typed line feed, so it also becomes part of an open link's text.
            AddCharacter(U'\n');
            return true;
        }
        m_IsVerbatim = tag.name == "noparse";
        return m_IsVerbatim;
    }

    static bool Switch(Nesting<bool>& property, const Tag& tag) {
        if (!tag.value.empty() || !tag.attributes.empty()) return false;
        // Opening bold inside bold covers true with true, so it takes two closing tags to end it.
        return tag.isClosing ? property.Close() : property.Open(std::optional(true));
    }

    /// "24", or relative to the text's own size: "+4", "-4", "150%".
    std::optional<float> ReadSize(std::string_view text) const {
        const bool isPercentage = text.ends_with('%');
        std::optional<float> size = Strings::TryParseFloat(text.substr(0, text.size() - isPercentage));
        if (!size) return std::nullopt;
        // With a base size of 20, "150%" gives 30 and "-4" gives 16. The base never changes, so
        // "+4" nested in "+4" is still 24. The percent sign is tested first, so a signed
        // percentage is not added to the base.
        if (isPercentage)
            *size *= m_BaseSize / 100;
        else if (text.starts_with('+') || text.starts_with('-'))
            *size += m_BaseSize;
        return InRange(size, kLargestTextSize);
    }

    bool OpenLink(std::string_view id) {
        if (id.empty()) return false;
        m_Result.links.push_back({std::string(id), {}});
        // The index of the entry just added. Links with the same id still get separate entries.
        return m_Link.Open(std::optional(static_cast<int>(m_Result.links.size()) - 1));
    }

    bool AddPlaceholder(const Tag& tag) {
        const auto sizeText = tag.Attribute("size");
        const auto size = sizeText ? InRange(Strings::TryParseFloat(*sizeText), kLargestTextSize) : m_Style.size;
        const auto aspect = InRange(Strings::TryParseFloat(tag.Attribute("width").value_or("1")), kWidestPlaceholder);
        // Checked before anything is added, so that a refused tag leaves no element behind.
        if (!size || !aspect) return false;
        TextElement& element = Add(TextElement::Kind::Placeholder);
        element.style.size = *size;
        element.aspect = *aspect;
        return true;
    }

    bool AddSprite(const Tag& tag) {
        if (!m_Sprites) return false;
        const auto name = tag.Attribute("name");
        // A name takes precedence over an index, and the index attribute over the tag's own value.
        // With none of them the index is -1, which the check below refuses.
        const int index = name ? m_Sprites->IndexOf(std::string(*name))
                               : Strings::TryParseInt(tag.Attribute("index").value_or(tag.value)).value_or(-1);
        if (!m_Sprites->IsDrawable(index)) return false;

        const TextSprite& sprite = m_Sprites->sprites[index];
        TextElement& element = Add(TextElement::Kind::Sprite);
        element.sprite = index;
        // Changes the element's copy of the style, not the current one: at size 20 a scale of 1.5
        // gives 30, and the text after it stays at 20.
        element.style.size *= sprite.scale;
        element.aspect = sprite.rect.width / sprite.rect.height;
        element.isTinted = tag.Attribute("tint") == "1";
        return true;
    }

    void AddCharacter(char32_t character) {
        Add(TextElement::Kind::Character).character = character;
        // While a link is open inside another, its characters go to the inner one alone. Sprites
        // add nothing to the text.
        if (m_Style.link >= 0) Utf8::Append(m_Result.links[m_Style.link].text, character);
    }

    TextElement& Add(TextElement::Kind kind) {
        return m_Result.elements.emplace_back(TextElement{.kind = kind, .unit = m_Result.unitCount, .style = m_Style});
    }

    const Markup m_Markup;
    const float m_BaseSize;
    const TextSprites* const m_Sprites;
    StyledText m_Result;
    TextStyle m_Style;
    // The nestings refer into m_Style, so it is declared before them. A copied Parser would still
    // change the style of the original.
    Nesting<float> m_Size{m_Style.size};
    Nesting<std::optional<Color32>> m_Color{m_Style.color};
    Nesting<bool> m_Bold{m_Style.bold};
    Nesting<bool> m_Italic{m_Style.italic};
    Nesting<bool> m_Underline{m_Style.underline};
    Nesting<bool> m_Strikethrough{m_Style.strikethrough};
    Nesting<int> m_Link{m_Style.link};
    bool m_IsVerbatim = false;
};

} // namespace

StyledText ParseMarkup(std::string_view source, Markup markup, const TextStyle& base, const TextSprites* sprites) {
    return Parser(markup, base, sprites).Parse(source);
}

} // namespace Engine
