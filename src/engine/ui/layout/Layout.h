#pragma once

#include "engine/scene/Transform.h"

namespace Engine {

/// Nine places in a rectangle, by row from the top left.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// An interface for components that know how large their rectangle wants to be. A negative size is no opinion.
/// Heights are asked for once the widths are settled, so they may depend on the rectangle's width.
class LayoutSource {
public:
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const = 0;
    /// Its share of the room that is left when all have their preferred size.
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const { return -1; }
    /// Among the sources of one object the highest priority holds, and among equals the largest size.
    virtual int layoutPriority() const { return 0; }
    /// Runs before the sizes of that axis are read, children first.
    virtual void Measure(RectAxis /*axis*/) {}

protected:
    ~LayoutSource() = default;
};

/// An interface for components that place rectangles when the layout is rebuilt, widths first.
class LayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// True when it places the children, so that their changes concern it. Such controllers run parents first;
    /// the others, which size their own rectangle, run before them and children first.
    virtual bool arrangesChildren() const { return false; }

protected:
    ~LayoutController() = default;
};

/// Rebuilds layouts and reads the sizes that rectangles ask for.
class Layout {
public:
    /// Has the layout that the rectangle takes part in rebuilt before the next drawing.
    static void MarkForRebuild(const Ref<Transform>& rect);
    /// Lays out the rectangle, and what its groups arrange below it, inside this call.
    static void RebuildNow(const Ref<Transform>& rect);
    /// Rebuilds everything that is marked.
    static void RebuildMarked();

    /// These are 0 when no enabled component of the object has an opinion. A group's sizes are those of its last
    /// rebuild.
    static float GetMinSize(const Ref<Transform>& rect, RectAxis axis);
    /// Never below the minimum.
    static float GetPreferredSize(const Ref<Transform>& rect, RectAxis axis);
    static float GetFlexibleSize(const Ref<Transform>& rect, RectAxis axis);
};

} // namespace Engine
