#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/layout/Layout.h"

#include <array>

namespace Engine {

/// Room kept free inside the edges of a rectangle.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool operator==(const Padding&) const = default;
};

/// The base of the components that arrange their object's active children, and that ask for the room those need.
/// Arranged children are anchored to the top left.
class LayoutGroup : public UiBehaviour, public LayoutSource, public LayoutController {
public:
    Padding padding() const { return m_Padding; }
    void set_padding(Padding padding) { Store(m_Padding, padding); }
    /// Where the children go when there is room to spare.
    Alignment childAlignment() const { return m_ChildAlignment; }
    void set_childAlignment(Alignment alignment) { Store(m_ChildAlignment, alignment); }

    float minWidth() const override { return m_Needs[0].min; }
    float preferredWidth() const override { return m_Needs[0].preferred; }
    float flexibleWidth() const override { return m_Needs[0].flexible; }
    float minHeight() const override { return m_Needs[1].min; }
    float preferredHeight() const override { return m_Needs[1].preferred; }
    float flexibleHeight() const override { return m_Needs[1].flexible; }
    void Measure(RectAxis axis) override;
    void SetLayoutHorizontal() override { Arrange(0); }
    void SetLayoutVertical() override;
    bool arrangesChildren() const override { return true; }

    /// Marks the groups of which a child was shown, hidden or resized; a bare rectangle tells nobody of that.
    HOST_ONLY static void MarkOutdated();

protected:
    struct Need {
        float min = 0, preferred = 0, flexible = 0;
    };

    // Here an axis is 0 or 1, and positions run from the left and from the top.

    /// The room that the children need, without the padding.
    virtual Need MeasureChildren(int axis) = 0;
    virtual void Arrange(int axis) = 0;

    /// Those that take part, as of the last measuring.
    const std::vector<Ref<Transform>>& children() const { return m_Children; }
    /// As last measured, without the padding.
    Need ChildrenNeed(int axis) const;
    /// The rectangle's size less the padding.
    float InnerSize(int axis) const;
    /// 0 for left or top, 0.5 for the middle, 1 for right or bottom.
    float AlignmentOn(int axis) const;
    /// Where something of that size begins when it is aligned inside the padding.
    float AlignedStart(int axis, float size) const;
    static void Place(Transform& child, int axis, float start, float size);

    template <class T> void Store(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override { SetDirty(); }
    void OnRectResized() override { SetDirty(); }

private:
    struct ChildShape {
        bool isActive;
        Rect rect;
        bool operator==(const ChildShape&) const = default;
    };

    static ChildShape ShapeOf(const Ref<Transform>& child);
    float PaddingOn(int axis) const;

    STORED SCRIPT_NAME("padding") Padding m_Padding;
    STORED SCRIPT_NAME("childAlignment") Alignment m_ChildAlignment = Alignment::UpperLeft;
    std::array<Need, 2> m_Needs;
    std::vector<Ref<Transform>> m_Children;
    /// Of all children, as the last layout left them.
    std::vector<ChildShape> m_Shapes;
};

} // namespace Engine
