/*
 * Marks the vertices of the object's graphic, if any, for rebuilding.
 */
#include "engine/ui/graphics/MeshEffect.h"

namespace Engine {

void MeshEffect::Redraw() {
    if (const Ref<Graphic> target = graphic()) target->SetVerticesDirty();
}

} // namespace Engine
