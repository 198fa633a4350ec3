/*
 * Carries what all groups share: choosing the children, adding padding to their needs, aligning
 * them, and noticing outdated layouts. For each axis Measure() has to come before Arrange(), since
 * arranging reads the stored children and needs. SetLayoutVertical() ends a layout by recording
 * the shape of each child, and MarkOutdated() later compares these records with the present state
 * for the enabled groups in s_Groups.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Registry.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Engine {
namespace {

EngineStatic<Registry<LayoutGroup>> s_Groups;

// The ignore flag counts only while its element is enabled, so disabling the element brings the
// child back into the group.
bool TakesPart(const Ref<Transform>& child) {
    if (!child->hasRect() || !child->sceneObject()->activeSelf()) return false;
    const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
    return !(element && element->enabled() && element->ignoreLayout());
}

} // namespace

void LayoutGroup::Measure(RectAxis rectAxis) {
    const int axis = rectAxis == RectAxis::Horizontal ? 0 : 1;
    m_Children.clear();
    std::ranges::copy_if(transform()->children(), std::back_inserter(m_Children), &TakesPart);
    const Need need = MeasureChildren(axis);
    // Padding adds to the minimum and the preferred size, but not to the flexible value, which is
    // a share and not a length.
    m_Needs[axis] = {need.min + PaddingOn(axis), need.preferred + PaddingOn(axis), need.flexible};
}

void LayoutGroup::SetLayoutVertical() {
    Arrange(1);
    // Recorded after the vertical pass, when the group has set both axes, so that its own placing
    // does not count as a change.
    m_Shapes.clear();
    std::ranges::transform(transform()->children(), std::back_inserter(m_Shapes), &ShapeOf);
}

LayoutGroup::ChildShape LayoutGroup::ShapeOf(const Ref<Transform>& child) {
    const bool isActive = child->hasRect() && child->sceneObject()->activeSelf();
    // A hidden child gets an empty rectangle, so resizing it while hidden marks nothing.
    return {isActive, isActive ? child->rect() : Rect()};
}

void LayoutGroup::MarkOutdated() {
    s_Groups->ForEach([](LayoutGroup& group) {
        // A child that was added, removed or reordered can also make the lists differ.
        if (!std::ranges::equal(group.transform()->children(), group.m_Shapes, {}, &ShapeOf)) group.SetDirty();
    });
}

LayoutGroup::Need LayoutGroup::ChildrenNeed(int axis) const {
    const Need& need = m_Needs[axis];
    return {need.min - PaddingOn(axis), need.preferred - PaddingOn(axis), need.flexible};
}

float LayoutGroup::PaddingOn(int axis) const {
    return axis == 0 ? m_Padding.left + m_Padding.right : m_Padding.top + m_Padding.bottom;
}

float LayoutGroup::InnerSize(int axis) const {
    return transform()->rect().size()[axis] - PaddingOn(axis);
}

float LayoutGroup::AlignmentOn(int axis) const {
    const int place = static_cast<int>(m_ChildAlignment);
    // Relies on the row by row order of Alignment: MiddleRight is 5, so 5 % 3 = 2 gives 1 across
    // and 5 / 3 = 1 gives 0.5 down.
    return float(axis == 0 ? place % 3 : place / 3) / 2;
}

float LayoutGroup::AlignedStart(int axis, float size) const {
    // With 10 of left padding, 100 of inner width and a size of 40, centring starts at 10 + 60 *
    // 0.5 = 40.
    return (axis == 0 ? m_Padding.left : m_Padding.top) + (InnerSize(axis) - size) * AlignmentOn(axis);
}

void LayoutGroup::Place(Transform& child, int axis, float start, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, start, size);
}

void LayoutGroup::SetDirty() {
    if (IsActive()) Layout::MarkForRebuild(transform());
}

void LayoutGroup::OnEnable() {
    s_Groups->Add(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    s_Groups->Remove(this);
    // SetDirty() would drop the request if IsActive() is already false here.
    Layout::MarkForRebuild(transform());
}

} // namespace Engine
