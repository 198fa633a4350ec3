#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// The one formatter for texts that people, logs and peers read. It knows no locale.
///
/// A pattern holds items "{index[,width][:style]}", and "{{" and "}}" for braces. A positive width pads on the left and
/// a negative one on the right, counted in UTF-16 units. Number styles are F (fixed), N (with thousands separators),
/// P (per cent), E (exponent), G (general), D (zero-padded integer) and X (hexadecimal), each with an optional digit
/// count, or a picture such as "0.00", "#,##0.#" or "00". Decimals round half away from zero. Without a style floats
/// show 7 significant digits, doubles 15, booleans "True" or "False", and an empty optional nothing. Any other type
/// needs a ToString(), and gets the style if its ToString takes one.
namespace Engine {

namespace Formatting {

std::string Signed(int64_t value, int bits, std::string_view style);
std::string Unsigned(uint64_t value, std::string_view style);
std::string Real(double value, int significantDigits, std::string_view style);

} // namespace Formatting

/// One value as the item "{0:style}" shows it.
template <class T> std::string ToText(const T& value, std::string_view style = {}) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToText(int64_t(value), style);
    } else if constexpr (std::signed_integral<T>) {
        return Formatting::Signed(value, sizeof(T) * 8, style);
    } else if constexpr (std::unsigned_integral<T>) {
        return Formatting::Unsigned(value, style);
    } else if constexpr (std::floating_point<T>) {
        return Formatting::Real(value, std::same_as<T, float> ? 7 : 15, style);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::derived_from<T, std::exception>) {
        return value.what();
    } else if constexpr (requires { value.has_value(); }) {
        return value.has_value() ? ToText(*value, style) : std::string();
    } else if constexpr (requires {
                             value.ToString();
                             value.ToString(std::string());
                         }) {
        return style.empty() ? value.ToString() : value.ToString(std::string(style));
    } else {
        return value.ToString();
    }
}

/// Refers to one argument of a pattern, whatever its type. It must not outlive the value.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value)
        : m_Value(&value), m_Write([](const void* erased, std::string_view style) {
              return ToText(*static_cast<const T*>(erased), style);
          }) {}

private:
    friend class FormatWriter;

    const void* m_Value;
    std::string (*m_Write)(const void*, std::string_view);
};

/// For arguments whose number is known only at run time. A malformed pattern or a missing argument throws.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    return FormatList(pattern, arguments);
}

} // namespace Engine
