#pragma once

#include "engine/base/Math.h"

#include <algorithm>
#include <type_traits>

/// What the SmoothDamp functions of floats and vectors share.
namespace Engine::Smoothing {

template <class T> float Dot(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return a * b;
    } else {
        return T::Dot(a, b);
    }
}

/// Steps the closed form of a critically damped spring, so that the path does not depend on the frame rate.
template <class T>
T Damp(const T& current, const T& target, T& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(smoothTime, 1e-4f);

    // The speed limit shortens the spring: it pulls towards a point that is never further away than this.
    T stretch = current - target;
    const float length = std::sqrt(Dot(stretch, stretch));
    const float maxLength = std::max(maxSpeed, 0.0f) * smoothTime;
    if (length > maxLength) stretch = stretch * (maxLength / length);

    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    const T drift = (velocity + stretch * frequency) * deltaTime;
    const T next = current - stretch + (stretch + drift) * decay;

    const bool overshot = Dot(target - current, next - target) > 0;
    velocity = overshot ? T() : (velocity - drift * frequency) * decay;
    return overshot ? target : next;
}

} // namespace Engine::Smoothing
