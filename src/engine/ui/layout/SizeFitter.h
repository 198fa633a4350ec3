/*
 * Resizes its own rectangle to its minimum or preferred size, separately for each axis. It keeps
 * the default arrangesChildren() of false, so it runs before the groups, and a group on the same
 * object then arranges its children inside the fitted size. The width is fitted first, so heights
 * can depend on it.
 */
#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Gives its rectangle the size that the components of its object ask for.
class SizeFitter : public UiBehaviour, public LayoutController {
public:
    FitMode horizontalFit() const { return m_HorizontalFit; }
    void set_horizontalFit(FitMode mode);
    FitMode verticalFit() const { return m_VerticalFit; }
    void set_verticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(RectAxis::Horizontal, m_HorizontalFit); }
    void SetLayoutVertical() override { Fit(RectAxis::Vertical, m_VerticalFit); }

protected:
    void OnEnable() override { Layout::MarkForRebuild(transform()); }
    void OnRectResized() override;

private:
    void Fit(RectAxis axis, FitMode mode);

    STORED SCRIPT_NAME("horizontalFit") FitMode m_HorizontalFit = FitMode::Unconstrained;
    STORED SCRIPT_NAME("verticalFit") FitMode m_VerticalFit = FitMode::Unconstrained;
};

} // namespace Engine
