#pragma once

// What gates and links have in common.

#include "engine/navigation/NavigationLink.h"
#include "engine/scene/Layers.h"

namespace JumpMarks {

inline void MakeOneWay(Engine::NavigationLink& link) {
    link.set_area(Engine::NavigationAreas::kWalkable);
    link.set_biDirectional(false);
    link.UpdatePositions();
}

/// The tag by which whoever touches the object knows it for a jump.
inline void MarkAsGate(Engine::SceneObject& object, const std::string& layerName) {
    object.set_tag("SkipGate");
    object.set_layer(Engine::Layers::Find(layerName));
}

} // namespace JumpMarks
