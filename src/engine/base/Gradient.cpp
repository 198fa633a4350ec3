/*
 * Samples a colour that changes over time. Evaluate runs the same key search twice, over the
 * colour keys and over the alpha keys, and puts the second result into the first as its alpha.
 */
#include "engine/base/Gradient.h"

namespace Engine {

namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, Value Key::*value, float time, GradientMode mode, const Value& fallback) {
    if (keys.empty()) return fallback;
    const auto next = std::ranges::find_if(keys, [time](const Key& key) { return key.time >= time; });
    if (next == keys.end()) return keys.back().*value;
    if (next == keys.begin() || mode == GradientMode::Fixed) return *next.*value;
    const Key& previous = next[-1];
    // The next key is the first at or after the time, so the previous one lies before it and the
    // span cannot be zero. Keys 2 at 0 and 6 at 1 give 3 at time 0.25.
    return previous.*value + (*next.*value - previous.*value) * Math::InverseLerp(previous.time, next->time, time);
}

} // namespace

Gradient::Gradient(const Color& from, const Color& to)
    : colorKeys{{from, 0}, {to, 1}}, alphaKeys{{from.a, 0}, {to.a, 1}} {}

Color Gradient::Evaluate(float time) const {
    return Sample(colorKeys, &GradientColorKey::color, time, mode, Color::white())
        .WithAlpha(Sample(alphaKeys, &GradientAlphaKey::alpha, time, mode, 1.0f));
}

} // namespace Engine
