#include "engine/tween/TextReveal.h"

#include "engine/base/Random.h"
#include "engine/base/Utf8.h"

namespace Engine {
namespace {

/// The length of the tag at the start of `text`, or 0.
size_t TagLength(std::string_view text) {
    if (text.size() < 3 || text[0] != '<' || text[1] == ' ') return 0;
    const size_t end = text.find_first_of("<>", 1);
    return end != text.npos && text[end] == '>' ? end + 1 : 0;
}

/// Calls `visit(piece, isTag)` for each character and tag.
template <class Visit> void ForEachPiece(std::string_view text, bool richText, Visit visit) {
    for (size_t offset = 0; offset < text.size();) {
        const size_t begin = offset;
        const size_t tagLength = richText ? TagLength(text.substr(offset)) : 0;
        if (tagLength > 0)
            offset += tagLength;
        else
            Utf8::Next(text, offset);
        visit(text.substr(begin, offset - begin), tagLength > 0);
    }
}

int CountCharacters(std::string_view text, bool richText) {
    int count = 0;
    ForEachPiece(text, richText, [&](std::string_view, bool isTag) { count += !isTag; });
    return count;
}

/// Pictures and line breaks are tags too, but are seen, and so wait for their turn like characters.
bool IsSeen(std::string_view tag) {
    return tag.starts_with("<sprite") || tag.starts_with("<quad") || tag.starts_with("<br");
}

/// The characters from `first` up to `last`. All the styling tags stay, which keeps them paired.
std::string Keep(std::string_view text, bool richText, int first, int last) {
    std::string kept;
    int index = 0;
    ForEachPiece(text, richText, [&](std::string_view piece, bool isTag) {
        if ((index >= first && index < last) || (isTag && !IsSeen(piece))) kept += piece;
        index += !isTag;
    });
    return kept;
}

} // namespace

std::u32string ScrambleAlphabet(ScrambleMode mode, std::string_view custom) {
    const std::u32string uppercase = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u32string lowercase = U"abcdefghijklmnopqrstuvwxyz";
    const std::u32string numerals = U"0123456789";
    switch (mode) {
    case ScrambleMode::All: return uppercase + lowercase + numerals;
    case ScrambleMode::Uppercase: return uppercase;
    case ScrambleMode::Lowercase: return lowercase;
    case ScrambleMode::Numerals: return numerals;
    case ScrambleMode::Custom: return Utf8::Decode(custom);
    default: return {};
    }
}

std::string RevealText(std::string_view start, std::string_view end, float progress, bool richText,
                       std::u32string_view noise) {
    if (!(progress > 0)) return std::string(start);
    if (progress >= 1) return std::string(end);

    const int endCount = CountCharacters(end, richText);
    const int revealed = Math::RoundToInt(endCount * progress);
    std::string text = Keep(end, richText, 0, revealed);
    if (!noise.empty()) {
        for (int i = revealed; i < endCount; ++i)
            Utf8::Append(text, noise[Random::RangeInt(0, static_cast<int>(noise.size()))]);
        return text;
    }
    // A longer start text shrinks on the way, so that nothing of it is left at the end.
    const int startCount = CountCharacters(start, richText);
    const int length = Math::RoundToInt(Math::Lerp(startCount, endCount, progress));
    return text + Keep(start, richText, revealed, length);
}

} // namespace Engine
