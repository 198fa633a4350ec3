/*
 * Requests a rebuild when a mode or the rectangle changes, and during the rebuild sets the
 * rectangle to the size Layout reports.
 */
#include "engine/ui/layout/SizeFitter.h"

namespace Engine {

void SizeFitter::set_horizontalFit(FitMode mode) {
    if (std::exchange(m_HorizontalFit, mode) != mode && IsActive()) Layout::MarkForRebuild(transform());
}

void SizeFitter::set_verticalFit(FitMode mode) {
    if (std::exchange(m_VerticalFit, mode) != mode && IsActive()) Layout::MarkForRebuild(transform());
}

void SizeFitter::OnRectResized() {
    if (IsActive()) Layout::MarkForRebuild(transform());
}

void SizeFitter::Fit(RectAxis axis, FitMode mode) {
    const Ref<Transform> rect = transform();
    // Unconstrained matches neither test, so the rectangle keeps its size on that axis.
    if (mode == FitMode::MinSize) rect->SetSizeWithCurrentAnchors(axis, Layout::GetMinSize(rect, axis));
    if (mode == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(axis, Layout::GetPreferredSize(rect, axis));
}

} // namespace Engine
