/*
 * Compiles regular expressions with PCRE2 and searches, replaces and splits UTF-8 text with them.
 * The constructor compiles once, and Match runs that code for a single search. Matches repeats
 * Match across the text, and both Replace and Split walk its list, copying the stretches between
 * matches. Offsets are in bytes from the start of the whole text. A bad expression or an error
 * while matching goes to Fail, whereas finding nothing is an ordinary result.
 */
#include "engine/base/Pattern.h"

#include "engine/base/Error.h"
#include "engine/base/Utf8.h"

// Must come before the include: it makes the library's unsuffixed names stand for their 8-bit
// versions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Engine {

namespace {

std::string Describe(int code) {
    std::array<PCRE2_UCHAR, 256> text{};
    pcre2_get_error_message(code, text.data(), text.size());
    return reinterpret_cast<const char*>(text.data());
}

/// An empty view may have no address, which the library refuses.
PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string Expand(std::string_view replacement, const PatternMatch& match) {
    std::string text;
    for (size_t i = 0; i < replacement.size(); ++i) {
        // Stays '\0' unless a '$' with something after it stands here, so a final '$' is copied as
        // it is.
        const char next = replacement[i] == '$' && i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        // Only one digit is read, so "$12" is group 1 followed by a 2. A number beyond the
        // pattern's groups leaves the text as written.
        if (next >= '0' && next <= '9' && size_t(next - '0') < match.groups.size()) {
            text += match[replacement[++i] - '0'];
        } else {
            // For "$$" the index moves to the second '$' and that one is copied, giving a single
            // '$'.
            text += replacement[next == '$' ? ++i : i];
        }
    }
    return text;
}

} // namespace

// Keeps the expression beside its code so that errors during matching can quote it.
struct Pattern::Compiled {
    std::string expression;
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, pcre2_code_free};
};

Pattern::Pattern(std::string_view expression, int options) {
    // Invalid bytes in the searched text do not raise an error; they just cannot be matched. \C is
    // refused because it could split a character.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
    if (options & IgnoreCase) flags |= PCRE2_CASELESS;
    if (options & DotMatchesNewline) flags |= PCRE2_DOTALL;
    if (options & Multiline) flags |= PCRE2_MULTILINE;

    auto compiled = std::make_shared<Compiled>();
    compiled->expression = expression;
    int error = 0;
    PCRE2_SIZE offset = 0;
    compiled->code.reset(pcre2_compile(Units(expression), expression.size(), flags, &error, &offset, nullptr));
    if (!compiled->code) Fail("bad pattern \"{}\" at offset {}: {}", expression, offset, Describe(error));
    m_Compiled = std::move(compiled);
}

std::optional<PatternMatch> Pattern::Match(std::string_view text, size_t start) const {
    // A start equal to the size is still searched, as an empty match may lie at the very end.
    if (start > text.size()) return std::nullopt;
    const pcre2_code* code = m_Compiled->code.get();
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
    // The whole text is passed with a start, not cut there, so that lookbehind and anchors see
    // what comes before.
    const int result = pcre2_match(code, Units(text), text.size(), start, 0, data.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) Fail("pattern \"{}\": {}", m_Compiled->expression, Describe(result));

    PatternMatch match;
    // Sized by the pattern, since `result` only reaches the highest group that took part. For
    // (a)|(b)|(c) on "b" it is 3, and the fourth entry keeps its default.
    match.groups.resize(pcre2_get_ovector_count(data.get()));
    const PCRE2_SIZE* spans = pcre2_get_ovector_pointer(data.get());
    for (int group = 0; group < result; ++group) {
        const size_t first = spans[2 * group], last = spans[2 * group + 1];
        if (first != PCRE2_UNSET) match.groups[group] = {true, first, std::string(text.substr(first, last - first))};
    }
    static_cast<PatternGroup&>(match) = match.groups.front();
    return match;
}

std::vector<PatternMatch> Pattern::Matches(std::string_view text) const {
    std::vector<PatternMatch> matches;
    size_t start = 0;
    while (auto match = Match(text, start)) {
        start = match->end();
        const bool wasEmpty = match->text.empty();
        matches.push_back(std::move(*match));
        if (!wasEmpty) continue;
        if (start == text.size()) break;
        // Steps over one character after an empty match, which would otherwise be found again
        // without end. So x* on "ab" matches at 0, 1 and 2.
        Utf8::Next(text, start);
    }
    return matches;
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [replacement](const PatternMatch& match) { return Expand(replacement, match); });
}

std::string Pattern::Replace(std::string_view text,
                             const std::function<std::string(const PatternMatch&)>& replacer) const {
    std::string result;
    size_t done = 0;
    // The matches are all found before the first replacement, so inserted text is not searched
    // again.
    for (const PatternMatch& match : Matches(text)) {
        result.append(text.substr(done, match.offset - done)).append(replacer(match));
        done = match.end();
    }
    return result.append(text.substr(done));
}

std::vector<std::string> Pattern::Split(std::string_view text) const {
    std::vector<std::string> parts;
    size_t done = 0;
    for (const PatternMatch& match : Matches(text)) {
        parts.emplace_back(text.substr(done, match.offset - done));
        done = match.end();
    }
    // The rest is added even when empty, so n matches give n + 1 parts: "a,b," split at commas
    // gives "a", "b" and "".
    parts.emplace_back(text.substr(done));
    return parts;
}

} // namespace Engine
