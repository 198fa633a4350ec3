/*
 * Writes a pointer hit as one line of text: the object's path, order and depth.
 */
#include "engine/ui/events/PointerEvent.h"

#include "engine/scene/Transform.h"

namespace Engine {

std::string PointerHit::ToString() const {
    if (!sceneObject) return "no hit";
    return fmt::format("{} (order {}, depth {})", sceneObject->transform()->path(), sortingOrder, depth);
}

} // namespace Engine
