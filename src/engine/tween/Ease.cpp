#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The eases come in families of three, in the order of these two enumerations.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Direction { In, Out, InOut };
constexpr int kDirections = 3;

/// A ball dropped from 0 onto 1: four parabolas of shrinking height.
float Bounce(float t) {
    constexpr float kSpan = 2.75f;
    const auto arc = [t](float centre, float top) {
        const float distance = t * kSpan - centre;
        return distance * distance + top;
    };
    if (t < 1 / kSpan) return arc(0, 0);
    if (t < 2 / kSpan) return arc(1.5f, 0.75f);
    if (t < 2.5f / kSpan) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

/// `stretch` widens the swing of the elastic and back eases, to make up for playing them in half the time.
float EaseIn(Family family, float t, float stretch) {
    constexpr float kElasticPeriod = 0.3f;
    constexpr float kTenPercentOvershoot = 1.70158f;
    switch (family) {
    case Family::Sine: return 1 - std::cos(t * kPi / 2);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return std::exp2(10 * (t - 1));
    case Family::Circ: return 1 - std::sqrt(1 - t * t);
    case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / (kElasticPeriod * stretch));
    case Family::Back: return t * t * (t + kTenPercentOvershoot * stretch * (t - 1));
    case Family::Bounce: return 1 - Bounce(1 - t);
    }
    return t;
}

} // namespace

float EvaluateEase(Ease ease, float time) {
    if (!(time > 0)) return 0;
    if (time >= 1) return 1;
    if (ease == Ease::Linear) return time;
    if (ease < Ease::InSine || ease > Ease::InOutBounce) ease = Ease::OutQuad;

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / kDirections);
    const auto direction = static_cast<Direction>(index % kDirections);
    if (direction == Direction::In) return EaseIn(family, time, 1);
    if (direction == Direction::Out) return 1 - EaseIn(family, 1 - time, 1);

    constexpr float kHalfTimeStretch = 1.525f;
    if (time < 0.5f) return EaseIn(family, 2 * time, kHalfTimeStretch) / 2;
    return 1 - EaseIn(family, 2 - 2 * time, kHalfTimeStretch) / 2;
}

} // namespace Engine
