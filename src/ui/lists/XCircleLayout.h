#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/layout/Layout.h"

namespace XGUI {

/// Places the active child rectangles evenly on the ellipse inscribed in its own rectangle, the first at the top and
/// the others clockwise, whenever the layout is rebuilt. Inactive children keep their places and do not count.
class XCircleLayout : public Engine::UiBehaviour, public Engine::LayoutController {
public:
    /// Half the own size, as of the last lay-out.
    float radiusX = 0;
    float radiusY = 0;
    /// The angle between neighbours, in radians.
    float radian = 0;

    void SetLayoutHorizontal() override { RefreshLayout(); }
    void SetLayoutVertical() override {}
    bool arrangesChildren() const override { return true; }

    /// Sets the step for that many children and the radii from the own size.
    void CaclRadius(int count);
    /// Waits a frame, then lays the children out once.
    HOST_ONLY Engine::Routine LayoutRoutine();
    void RefreshLayout();
};

} // namespace XGUI
