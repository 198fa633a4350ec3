#pragma once

#include "engine/physics/CapsuleCollider.h"

namespace BigWorld {

/// Gives a capsule or a character controller the size of a model's capsule, at the vertical scale of that model.
template <class Shape> void FitToModel(Shape& shape, const Engine::CapsuleCollider& model) {
    const float scale = model.transform()->localScale().y;
    shape.set_center(model.center() * scale);
    shape.set_radius(model.radius() * scale);
    shape.set_height(model.height() * scale);
}

} // namespace BigWorld
