#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Vector3.h"

#include <random>

namespace Engine {

/// Where in the emitter's space particles are born, and which way they leave.
struct EmitterShape {
    enum class Kind {
        /// From a disc in the x-y plane, fanning out around +z.
        Cone,
        /// From within a ball, outwards.
        Sphere,
        /// From within a box, along +z.
        Box,
        /// From the rim of a circle in the x-y plane, outwards.
        Circle,
    };

    Kind kind = Kind::Cone;
    float radius = 0;
    /// Cone: degrees between the axis and the rim.
    float angle = 25;
    /// Box: the lengths of its edges.
    Vector3 size{1, 1, 1};
};

struct HOST_ONLY EmitterSample {
    Vector3 position;
    /// Of unit length.
    Vector3 direction;
};

/// A random number from 0 to 1.
float DrawFraction(std::minstd_rand& random);
EmitterSample SampleShape(const EmitterShape& shape, std::minstd_rand& random);

} // namespace Engine
