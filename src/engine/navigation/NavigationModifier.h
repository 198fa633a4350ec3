#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Engine {

/// Tells baking what the colliders on its object and below it are; the nearest modifier above a collider holds.
class NavigationModifier final : public Component {
public:
    /// The area of the ground on solid colliders. On the object of a trigger, the area of the ground inside that.
    STORED std::string area = "Walkable";
    /// Leaves the colliders out, as for a door that opens.
    STORED bool ignore = false;
};

} // namespace Engine
