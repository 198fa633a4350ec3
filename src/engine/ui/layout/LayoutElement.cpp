/*
 * Each setter stores its value first, then requests a rebuild only if the value differed and the
 * component is active.
 */
#include "engine/ui/layout/LayoutElement.h"

namespace Engine {

void LayoutElement::set_ignoreLayout(bool ignore) {
    if (std::exchange(m_IgnoreLayout, ignore) != ignore && IsActive()) Layout::MarkForRebuild(transform());
}

void LayoutElement::Store(float& field, float value) {
    if (std::exchange(field, value) != value && IsActive()) Layout::MarkForRebuild(transform());
}

} // namespace Engine
