#pragma once

#include "engine/base/Color.h"

#include <vector>

namespace Engine {

/// The alpha of `color` is not used.
struct GradientColorKey {
    Color color = Color::white();
    float time = 0;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color, float time) : color(color), time(time) {}
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};

/// Blend interpolates between keys; Fixed takes the next key as it is.
enum class GradientMode { Blend, Fixed };

/// A colour that changes from time 0 to time 1. Colour and alpha have their own keys, each in rising order of time;
/// without keys it is opaque white.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(const Color& from, const Color& to);

    /// Holds the first and last keys outside their range.
    Color Evaluate(float time) const;
};

} // namespace Engine
