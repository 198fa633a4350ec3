#include "engine/particles/EmitterShape.h"

#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vector3 kAxis{0, 0, 1};

Vector3 DrawRadialDirection(std::minstd_rand& random) {
    const float turn = DrawFraction(random) * 2 * kPi;
    return {std::cos(turn), std::sin(turn), 0};
}

EmitterSample SampleCone(const EmitterShape& shape, std::minstd_rand& random) {
    const Vector3 radial = DrawRadialDirection(random);
    const float outwards = std::sqrt(DrawFraction(random));
    const float tilt = outwards * shape.angle * kPi / 180;
    return {radial * (outwards * shape.radius), radial * std::sin(tilt) + kAxis * std::cos(tilt)};
}

EmitterSample SampleSphere(const EmitterShape& shape, std::minstd_rand& random) {
    const float height = DrawFraction(random) * 2 - 1;
    const Vector3 direction = DrawRadialDirection(random) * std::sqrt(1 - height * height) + kAxis * height;
    return {direction * (std::cbrt(DrawFraction(random)) * shape.radius), direction};
}

EmitterSample SampleBox(const EmitterShape& shape, std::minstd_rand& random) {
    const auto along = [&](float edge) { return (DrawFraction(random) - 0.5f) * edge; };
    return {Vector3{along(shape.size.x), along(shape.size.y), along(shape.size.z)}, kAxis};
}

EmitterSample SampleCircle(const EmitterShape& shape, std::minstd_rand& random) {
    const Vector3 radial = DrawRadialDirection(random);
    return {radial * shape.radius, radial};
}

} // namespace

float DrawFraction(std::minstd_rand& random) {
    return static_cast<float>(static_cast<double>(random()) / std::minstd_rand::max());
}

EmitterSample SampleShape(const EmitterShape& shape, std::minstd_rand& random) {
    switch (shape.kind) {
    case EmitterShape::Kind::Sphere: return SampleSphere(shape, random);
    case EmitterShape::Kind::Box: return SampleBox(shape, random);
    case EmitterShape::Kind::Circle: return SampleCircle(shape, random);
    case EmitterShape::Kind::Cone: break;
    }
    return SampleCone(shape, random);
}

} // namespace Engine
