#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Vector3.h"

namespace BigWorld {

/// Hands a vector out as three out-values, which cost a script no allocation.
HOST_ONLY inline void Split(Engine::Vector3 vector, float& x, float& y, float& z) {
    x = vector.x;
    y = vector.y;
    z = vector.z;
}

} // namespace BigWorld
