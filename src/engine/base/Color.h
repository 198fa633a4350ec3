/*
 * A plain value type of four floats, with arithmetic that treats alpha like the other channels and
 * clamps nothing. Results may therefore leave the range from 0 to 1 and stay there until something
 * such as Color32 clamps them. Equality and the explicit conversions go through Vector4, and the
 * compound operators are built on the plain ones.
 */
#pragma once

#include "engine/base/Vector4.h"

namespace Engine {

/// A colour with channels from 0 to 1, or beyond for bright light; clear black by default.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    // Alpha defaults to 1 here, unlike in the default constructor, so a colour given by three
    // channels is opaque.
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    // All four channels are 0, whereas black() has an alpha of 1.
    static constexpr Color clear() { return {}; }
    static constexpr Color black() { return {0, 0, 0}; }
    static constexpr Color white() { return {1, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color red() { return {1, 0, 0}; }
    static constexpr Color green() { return {0, 1, 0}; }
    static constexpr Color blue() { return {0, 0, 1}; }
    static constexpr Color yellow() { return {1, 1, 0}; }
    static constexpr Color cyan() { return {0, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1}; }

    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name such as "orange". Anything else gives false and white.
    static bool TryParseHtml(const std::string& text, OUT Color& color);
    /// "RRGGBB" and "RRGGBBAA", in upper case and without "#".
    std::string ToHtmlRGB() const;
    std::string ToHtmlRGBA() const;
    std::string ToString() const;

    // Weighs the channels by how bright they look. The weights add up to 1, so white gives 1, and
    // yellow gives 0.886. Alpha is ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    // Holds t between 0 and 1, so the result never passes either end.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
    // A t outside 0 to 1 goes past the ends: from black to white, 1.5 gives 1.5 in red, green and
    // blue. Alpha is blended too.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }

    // Alpha is added as well: two opaque colours sum to an alpha of 2.
    constexpr Color operator+(const Color& other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(const Color& other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    // Multiplies channel by channel, as for a tint: white leaves the other colour unchanged.
    constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // Scales alpha too, so white times 0.5 is a half-transparent grey. Use WithAlpha afterwards to
    // keep the opacity.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator/(float divisor) const { return {r / divisor, g / divisor, b / divisor, a / divisor}; }
    /// With the tolerance of vectors.
    constexpr bool operator==(const Color& other) const { return ToVector4() == other.ToVector4(); }
    HOST_ONLY constexpr Color& operator+=(const Color& other) { return *this = *this + other; }
    HOST_ONLY constexpr Color& operator*=(const Color& other) { return *this = *this * other; }
    HOST_ONLY constexpr Color& operator*=(float factor) { return *this = *this * factor; }
};

// Lets the factor stand on the left.
constexpr Color operator*(float factor, const Color& color) {
    return color * factor;
}

} // namespace Engine
