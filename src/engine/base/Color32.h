#pragma once

#include "engine/base/Color.h"

namespace Engine {

/// A colour of one byte per channel, as vertices and pixels hold it. Converts to and from Color by itself.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    /// Clamps each channel and rounds it to the nearest byte.
    constexpr Color32(const Color& color)
        : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

    static constexpr Color32 white() { return {255, 255, 255}; }
    static constexpr Color32 Lerp(const Color32& from, const Color32& to, float t) {
        return Color::Lerp(from.ToColor(), to.ToColor(), t);
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    HOST_ONLY constexpr operator Color() const { return ToColor(); }
    std::string ToString() const;

    constexpr bool operator==(const Color32& other) const = default;

private:
    static constexpr uint8_t ToByte(float channel) {
        return channel >= 1 ? 255 : channel > 0 ? uint8_t(channel * 255 + 0.5f) : 0;
    }
};

} // namespace Engine
