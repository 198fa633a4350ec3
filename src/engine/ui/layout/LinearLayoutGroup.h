#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

/// Puts the children one after the other. Each gets its minimum size, then its preferred size as far as there is room,
/// then its flexible share of the rest.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void set_spacing(float spacing) { Store(m_Spacing, spacing); }
    /// Whether the group sizes the children on that axis; otherwise they keep their sizes.
    bool childControlWidth() const { return m_ChildControlWidth; }
    void set_childControlWidth(bool control) { Store(m_ChildControlWidth, control); }
    bool childControlHeight() const { return m_ChildControlHeight; }
    void set_childControlHeight(bool control) { Store(m_ChildControlHeight, control); }
    /// Whether every child counts as flexible on that axis.
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool expand) { Store(m_ChildForceExpandWidth, expand); }
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool expand) { Store(m_ChildForceExpandHeight, expand); }

protected:
    explicit LinearLayoutGroup(int mainAxis) : m_MainAxis(mainAxis) {}

    Need MeasureChildren(int axis) override;
    void Arrange(int axis) override;

private:
    bool Controls(int axis) const { return axis == 0 ? m_ChildControlWidth : m_ChildControlHeight; }
    Need NeedOf(const Ref<Transform>& child, int axis) const;
    void ArrangeAlong(int axis);
    void ArrangeAcross(int axis);
    void PlaceInCell(Transform& child, int axis, float start, float cellSize) const;

    int m_MainAxis;
    STORED SCRIPT_NAME("spacing") float m_Spacing = 0;
    STORED SCRIPT_NAME("childControlWidth") bool m_ChildControlWidth = false;
    STORED SCRIPT_NAME("childControlHeight") bool m_ChildControlHeight = false;
    STORED SCRIPT_NAME("childForceExpandWidth") bool m_ChildForceExpandWidth = false;
    STORED SCRIPT_NAME("childForceExpandHeight") bool m_ChildForceExpandHeight = false;
};

/// A row, from the left.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

/// A column, from the top.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

} // namespace Engine
