/*
 * Marks the tree as changed whenever the mask is switched on or off or its own graphic is shown or
 * hidden.
 */
#include "engine/ui/graphics/StencilMask.h"

namespace Engine {

void StencilMask::set_showMaskGraphic(bool show) {
    if (std::exchange(m_ShowMaskGraphic, show) != show) transform()->MarkTreeChanged();
}

void StencilMask::OnEnable() {
    transform()->MarkTreeChanged();
}

void StencilMask::OnDisable() {
    transform()->MarkTreeChanged();
}

} // namespace Engine
