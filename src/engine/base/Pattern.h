#pragma once

#include "engine/base/Markers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a pattern or one of its groups matched. Offsets are bytes of the searched text.
struct HOST_ONLY PatternGroup {
    bool matched = false;
    size_t offset = 0;
    std::string text;

    size_t end() const { return offset + text.size(); }
};

/// A match: itself the whole matched text, with its numbered groups.
struct HOST_ONLY PatternMatch : PatternGroup {
    /// Group 0 is the whole match.
    std::vector<PatternGroup> groups;

    const std::string& operator[](size_t group) const { return groups.at(group).text; }
};

/// A compiled regular expression over UTF-8 text, in which \s, \w and \d know Unicode. Copies are cheap and any thread
/// may search. A search that backtracks without end throws instead of hanging.
class HOST_ONLY Pattern {
public:
    enum Options { None = 0, IgnoreCase = 1, DotMatchesNewline = 2, Multiline = 4 };

    /// Throws for a malformed expression.
    explicit Pattern(std::string_view expression, int options = None);

    bool IsMatch(std::string_view text) const { return Match(text).has_value(); }
    /// The first match at or after byte `start`.
    std::optional<PatternMatch> Match(std::string_view text, size_t start = 0) const;
    std::vector<PatternMatch> Matches(std::string_view text) const;
    /// Replaces every match. "$0" to "$9" stand for groups, and "$$" for a dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const std::function<std::string(const PatternMatch&)>& replacer) const;
    /// The texts between the matches.
    std::vector<std::string> Split(std::string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> m_Compiled;
};

} // namespace Engine
