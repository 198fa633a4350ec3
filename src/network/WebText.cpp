/*
 * Writes texts for the queries and reads the replies back. Decode walks over a shrinking view of
 * 16-bit units: the Take helpers cut what they use off its front, so each leaves the view at the
 * first unit it did not need. A malformed escape throws out of Decode, while Decompress catches
 * its failure, logs it and gives empty text.
 */
#include "network/WebText.h"

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Pattern.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"
#include "engine/base/Zlib.h"

using namespace Engine;

namespace Network {
namespace {

using Units = std::u16string_view;

[[noreturn]] void FailOnEscape() {
    Fail("the reply holds a backslash escape that means nothing");
}

char16_t TakeUnit(Units& rest) {
    if (rest.empty()) FailOnEscape();
    const char16_t unit = rest.front();
    rest.remove_prefix(1);
    return unit;
}

bool IsLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

/// 16 for what is no digit.
int DigitValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    // Setting bit 0x20 folds capitals onto small letters, so 'F' and 'f' both give 15. From 'g' on
    // the result is capped at 16, which is no digit in either base used here.
    return IsLetter(unit) ? std::min((unit | 0x20) - u'a' + 10, 16) : 16;
}

// Stops early at the first unit that is no digit of the base and leaves it in `rest`. The largest
// values, octal 777 (511) and four hex digits, fit into 16 bits.
char16_t TakeNumber(Units& rest, int base, int leastDigits, int mostDigits) {
    int value = 0, digits = 0;
    for (; digits < mostDigits && !rest.empty() && DigitValue(rest.front()) < base; ++digits)
        value = value * base + DigitValue(TakeUnit(rest));
    if (digits < leastDigits) FailOnEscape();
    return static_cast<char16_t>(value);
}

/// `rest` begins after the backslash.
char16_t TakeEscape(Units& rest) {
    constexpr Units kLetters = u"tnrfvabe", kControls = u"\t\n\r\f\v\a\b\x1B";
    // Up to three octal digits: "\101" is 65, the letter A. An 8 or 9 also comes here, yields no
    // octal digit and fails.
    if (!rest.empty() && DigitValue(rest.front()) < 10) return TakeNumber(rest, 8, 1, 3);
    const char16_t unit = TakeUnit(rest);
    // The two strings run in parallel: the letter at an index stands for the control character at
    // the same index.
    if (const size_t index = kLetters.find(unit); index != Units::npos) return kControls[index];
    if (unit == u'x') return TakeNumber(rest, 16, 2, 2);
    if (unit == u'u') return TakeNumber(rest, 16, 4, 4);
    // Keeps the low five bits, so "\cA" and "\ca" both give 1. Without a letter after it, the 'c'
    // falls through to the failure below.
    if (unit == u'c' && !rest.empty() && IsLetter(rest.front())) return TakeUnit(rest) & 0x1F;
    // Other letters and the underscore have no meaning here; punctuation stands for itself.
    if (IsLetter(unit) || unit == u'_') FailOnEscape();
    return unit;
}

} // namespace

std::string WebText::Escape(std::string_view text) {
    std::u16string units = Utf16::FromUtf8(text);
    for (char16_t& unit : units) {
        if (Utf16::IsHighSurrogate(unit) || Utf16::IsLowSurrogate(unit)) unit = Utf8::kReplacement;
    }
    return Url::Escape(Utf16::ToUtf8(units), ".-_");
}

std::string WebText::Strip(std::string_view text) {
    static const Pattern s_Refused(R"([\<\>\s\=\*/]|%3D|%3A|%2F|\n)");
    return s_Refused.Replace(Utf8::Sanitize(text), "");
}

std::string WebText::Decode(std::string_view text) {
    // In 16-bit units, so that two escaped halves join into one character.
    const std::u16string units = Utf16::FromUtf8(Url::Unescape(text));
    std::u16string result;
    for (Units rest = units; !rest.empty();) {
        const char16_t unit = TakeUnit(rest);
        result += unit == u'\\' ? TakeEscape(rest) : unit;
    }
    return Utf16::ToUtf8(result);
}

std::string WebText::Decompress(ByteView reply) {
    try {
        return Utf8::Sanitize(AsText(Zlib::Inflate(reply)));
    } catch (const Error& failure) {
        Log::Error("WebSCRequest: the reply cannot be inflated: {0}", failure);
        return "";
    }
}

} // namespace Network
