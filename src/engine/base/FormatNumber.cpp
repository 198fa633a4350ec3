/*
 * Turns numbers into text in two stages: a value becomes a Decimal, and the style then decides how
 * its digits are laid out. WriteInteger handles X and D, which only integers have, and leaves
 * other styles to Write, which Real calls directly. Write chooses between a lettered style and a
 * picture, and both end in WriteFixed. The layout functions round their own copy of the number, so
 * the caller's digits stay as they were.
 */
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine::Formatting {

namespace {

/// A number as decimal digits, so that rounding works on what a reader sees and not on the binary value.
struct Decimal {
    // Tidy clears this along with the digits, so a value that rounds to zero loses its sign:
    // -0.001 as "F2" gives "0.00".
    bool negative = false;
    /// Without trailing zeros; empty for zero.
    std::string digits;
    /// How many digits stand before the decimal point; may be negative or exceed their number.
    int point = 0;

    static Decimal FromInteger(bool negative, uint64_t magnitude) {
        Decimal number{negative, std::to_string(magnitude)};
        // Taken before Tidy drops zeros: 1200 becomes digits "12" with point 4.
        number.point = int(number.digits.size());
        number.Tidy();
        return number;
    }

    // Needs a finite value, since the text of any other has no exponent to find; Real answers
    // those before it calls this.
    static Decimal FromReal(double value, int significantDigits) {
        // Spare digits keep the library's half-to-even rounding away from the digit that matters.
        constexpr int kSpareDigits = 20;
        const std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits + kSpareDigits);
        const size_t exponent = text.find('e');
        // The text looks like "5.000e-02", so the digits skip the "." at index 1. One digit stands
        // before that point, hence the + 1: 0.05 gets digits "5" and point -1.
        Decimal number{value < 0, text[0] + text.substr(2, exponent - 2),
                       Strings::ParseInt(text.substr(exponent + 1)) + 1};
        number.Round(significantDigits);
        return number;
    }

    /// Keeps `count` leading digits, rounding half away from zero.
    void Round(int count) {
        if (count < int(digits.size())) {
            // A count of 0 can still round up, as 0.5 does to 1 without decimals. Below 0 the
            // first digit lies too far right to matter, and the number becomes zero.
            const bool up = count >= 0 && digits[count] >= '5';
            digits.resize(std::max(count, 0));
            if (up) Increment();
        }
        Tidy();
    }

    char DigitAt(int index) const { return index >= 0 && index < int(digits.size()) ? digits[index] : '0'; }
    std::string Sign() const { return negative ? "-" : ""; }

private:
    void Increment() {
        while (!digits.empty() && digits.back() == '9') digits.pop_back();
        // Nines that carry are dropped, as they would become trailing zeros. If none but nines
        // were there, 99.9 for example, the digits become "1" and the point moves from 2 to 3,
        // giving 100.
        if (digits.empty()) {
            digits.push_back('0');
            ++point;
        }
        ++digits.back();
    }

    void Tidy() {
        // With no digit but zeros the search gives npos, and npos + 1 is 0, so everything is
        // erased. Zero thus has a single form, with no sign and point 0.
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty()) *this = {};
    }
};

// WriteFixed rounds to maxDecimals, then fills with zeros up to minWhole and minDecimals.
struct Layout {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

/// A letter and an optional digit count, such as "F2".
struct StandardStyle {
    char letter;
    bool lowerCase;
    std::optional<int> count;
};

std::optional<StandardStyle> ReadStandardStyle(std::string_view style) {
    if (style.empty()) return StandardStyle{'G', false, std::nullopt};
    const char letter = Strings::ToUpper(style.substr(0, 1))[0];
    // Whatever is not a letter with at most two digits is left to be read as a picture, even
    // "F100".
    if (letter < 'A' || letter > 'Z' || style.size() > 3 || style.find_first_not_of("0123456789", 1) != style.npos) {
        return std::nullopt;
    }
    return StandardStyle{letter, letter != style[0], Strings::TryParseInt(style.substr(1))};
}

std::string WriteFixed(Decimal number, const Layout& layout) {
    // The leading digits to keep are the whole ones plus the decimals: 12.345 with two decimals
    // keeps 2 + 2 and gives 12.35. Rounding can raise the point, so the loops below must come
    // after it.
    number.Round(number.point + layout.maxDecimals);
    std::string text = number.Sign();
    for (int place = std::max(number.point, layout.minWhole); place > 0; --place) {
        // Places outside the stored digits read as "0": 5 with minWhole 3 gives "005".
        text += number.DigitAt(number.point - place);
        if (layout.grouped && place > 1 && place % 3 == 1) text += ',';
    }
    const int decimals = std::max(int(number.digits.size()) - number.point, layout.minDecimals);
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.DigitAt(number.point + i);
    return text;
}

std::string WriteExponent(Decimal number, int minDecimals, int maxDecimals, int exponentDigits, bool lowerCase) {
    // Rounding comes before the exponent is read because it may carry: 9.99 as "E1" becomes
    // "1.0E+001".
    number.Round(maxDecimals + 1);
    const int exponent = number.digits.empty() ? 0 : number.point - 1;
    number.point = 1;
    // The width given to the library counts the sign too, hence the + 1.
    return fmt::format("{}{}{:+0{}}", WriteFixed(number, {1, minDecimals, maxDecimals}), lowerCase ? 'e' : 'E',
                       exponent, exponentDigits + 1);
}

std::string WriteGeneral(Decimal number, int precision, bool lowerCase) {
    number.Round(precision);
    // With precision 7, 12345678 has point 8 and gives "1.234568E+07". 0.0001 has point -3 and
    // stays fixed, while 0.00001 turns into "1E-05".
    if (number.point > precision || number.point < -3) return WriteExponent(number, 0, precision - 1, 2, lowerCase);
    return WriteFixed(number, {1, 0, precision - number.point});
}

Decimal AsPercentage(Decimal number) {
    // Moving the point multiplies by 100 without a binary rounding error.
    if (!number.digits.empty()) number.point += 2;
    return number;
}

std::string WritePicture(const Decimal& number, std::string_view picture) {
    // The number replaces the span from the first to the last placeholder, and the text around it
    // is copied as it stands.
    const size_t first = picture.find_first_of("0#."), last = picture.find_last_of("0#");
    if (last == picture.npos) return std::string(picture);
    const std::string_view places = picture.substr(first, last - first + 1);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view fraction = places.substr(std::min(whole.size() + 1, places.size()));

    // "#,##0.0#" gives at least one whole digit, one to two decimals and grouping, so 1234.5
    // becomes "1,234.5". Without a "0" in the fraction, rfind gives npos and the minimum wraps to
    // 0.
    const Layout layout{int(std::ranges::count(whole, '0')), int(fraction.rfind('0') + 1), int(fraction.size()),
                        Strings::Contains(whole, ",")};
    std::string text = WriteFixed(Strings::Contains(picture, "%") ? AsPercentage(number) : number, layout);
    // The sign goes before the leading text: -5 in "$0.00" gives "-$5.00".
    text.insert(text.starts_with('-') ? 1 : 0, picture.substr(0, first));
    return text += picture.substr(last + 1);
}

std::string Write(const Decimal& number, int precision, std::string_view style) {
    const auto standard = ReadStandardStyle(style);
    if (!standard) return WritePicture(number, style);
    const int decimals = standard->count.value_or(standard->letter == 'E' ? 6 : 2);
    switch (standard->letter) {
    case 'F': return WriteFixed(number, {1, decimals, decimals});
    case 'N': return WriteFixed(number, {1, decimals, decimals, true});
    case 'P': return WriteFixed(AsPercentage(number), {1, decimals, decimals, true}) + " %";
    case 'E': return WriteExponent(number, decimals, decimals, 3, standard->lowerCase);
    // An empty count compares as less than 0, so "G" and "G0" both use the type's own precision.
    case 'G': return WriteGeneral(number, standard->count > 0 ? *standard->count : precision, standard->lowerCase);
    default: Fail("\"{}\" is not a style for this kind of number", style);
    }
}

std::string WriteInteger(bool negative, uint64_t magnitude, uint64_t bitPattern, std::string_view style) {
    const auto standard = ReadStandardStyle(style);
    if (standard && standard->letter == 'X') {
        const std::string text = Strings::PadLeft(fmt::format("{:X}", bitPattern), standard->count.value_or(0), '0');
        return standard->lowerCase ? Strings::ToLower(text) : text;
    }
    const Decimal number = Decimal::FromInteger(negative, magnitude);
    if (standard && standard->letter == 'D') return WriteFixed(number, {std::max(standard->count.value_or(1), 1)});
    // This is 20, the digits of the largest uint64_t, so a plain "G" never rounds an integer.
    return Write(number, std::numeric_limits<uint64_t>::digits10 + 1, style);
}

} // namespace

std::string Signed(int64_t value, int bits, std::string_view style) {
    if (style.empty()) return std::to_string(value);
    const auto pattern = uint64_t(value);
    // Unsigned negation gives the right magnitude even for the lowest int64_t. The mask keeps the
    // type's own width, so an 8-bit -1 shows as "FF" in "X"; bits must be 1 to 64 for the shift to
    // be valid.
    return WriteInteger(value < 0, value < 0 ? 0 - pattern : pattern, pattern & (~uint64_t(0) >> (64 - bits)), style);
}

std::string Unsigned(uint64_t value, std::string_view style) {
    return style.empty() ? std::to_string(value) : WriteInteger(false, value, value, style);
}

std::string Real(double value, int significantDigits, std::string_view style) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const auto standard = ReadStandardStyle(style);
    // "G17" must set the digits at conversion, since those rounded away there cannot come back.
    // Other styles start from the type's usual digits, so 0.1f shows no binary noise even as
    // "F10".
    const bool asksForDigits = standard && standard->letter == 'G' && standard->count > 0;
    return Write(Decimal::FromReal(value, asksForDigits ? *standard->count : significantDigits), significantDigits,
                 style);
}

} // namespace Engine::Formatting
