/*
 * Expands a pattern in one pass from left to right: Write copies plain text and hands the inside
 * of each item to WriteItem, which calls the function that FormatArgument stored for the value's
 * type. The writer holds only views of the pattern and arguments, so it lives no longer than the
 * FormatList call that makes it.
 */
#include "engine/base/Format.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace Engine {

/// Expands one pattern.
class FormatWriter {
public:
    FormatWriter(std::string_view pattern, std::span<const FormatArgument> arguments)
        : m_Pattern(pattern), m_Arguments(arguments) {}

    std::string Write() const {
        std::string text;
        std::string_view rest = m_Pattern;
        for (size_t brace; (brace = rest.find_first_of("{}")) != rest.npos;) {
            text += rest.substr(0, brace);
            rest.remove_prefix(brace);
            // Doubled braces are tested before items, so "{{0}}" gives "{0}" and not an argument.
            if (rest.starts_with("{{") || rest.starts_with("}}")) {
                text += rest.front();
                rest.remove_prefix(2);
                continue;
            }
            const size_t close = rest.find('}');
            // A close of 0 means that a lone "}" came first; npos means that a "{" stays open.
            if (close == 0 || close == rest.npos) Reject("a brace has no partner");
            text += WriteItem(rest.substr(1, close - 1));
            rest.remove_prefix(close + 1);
        }
        return text += rest;
    }

private:
    static constexpr int kMaxWidth = 1'000'000;

    /// Cuts off and gives what follows `mark`.
    static std::optional<std::string_view> TakeAfter(std::string_view& item, char mark) {
        const size_t at = item.find(mark);
        if (at == item.npos) return std::nullopt;
        const std::string_view tail = item.substr(at + 1);
        item = item.substr(0, at);
        return tail;
    }

    std::string WriteItem(std::string_view item) const {
        // The style is cut off first, so that the comma in "{0:#,##0}" is not taken for a width.
        // "{1,-8:F2}" splits into style "F2", width -8 and index 1.
        const std::string_view style = TakeAfter(item, ':').value_or("");
        const auto width = Strings::TryParseInt(TakeAfter(item, ',').value_or("0"));
        const auto index = Strings::TryParseInt(item);
        if (!index || !width || *width < -kMaxWidth || *width > kMaxWidth) Reject("an item is malformed");
        // A negative index becomes a huge size_t, so this one test covers both ends.
        if (size_t(*index) >= m_Arguments.size()) Reject("there is no argument " + std::to_string(*index));

        const FormatArgument& argument = m_Arguments[*index];
        std::string text = argument.m_Write(argument.m_Value, style);
        if (*width == 0) return text;
        return *width > 0 ? Strings::PadLeft(text, *width) : Strings::PadRight(text, -*width);
    }

    [[noreturn]] void Reject(const std::string& reason) const {
        throw Error("bad format pattern \"" + std::string(m_Pattern) + "\": " + reason);
    }

    std::string_view m_Pattern;
    std::span<const FormatArgument> m_Arguments;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    return FormatWriter(pattern, arguments).Write();
}

} // namespace Engine
