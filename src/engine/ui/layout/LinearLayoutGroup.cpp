/*
 * Lays children out in a row or column, depending on the main axis given to the constructor.
 * Measuring adds their needs up along the main axis and takes the largest across it; arranging
 * asks NeedOf() again for each child and turns the need into a cell. PlaceInCell() then fits the
 * child into its cell, so a child whose size is not controlled can be smaller than the room it was
 * given.
 */
#include "engine/ui/layout/LinearLayoutGroup.h"

namespace Engine {

LayoutGroup::Need LinearLayoutGroup::NeedOf(const Ref<Transform>& child, int axis) const {
    const RectAxis rectAxis = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    const float size = child->rect().size()[axis];
    // A child that the group does not size reports its present size as both minimum and preferred,
    // so it neither shrinks nor grows.
    Need need{size, size, 0};
    if (Controls(axis))
        need = {Layout::GetMinSize(child, rectAxis), Layout::GetPreferredSize(child, rectAxis),
                Layout::GetFlexibleSize(child, rectAxis)};
    // Raises the share to at least 1 but keeps a larger one.
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight) need.flexible = std::max(need.flexible, 1.0f);
    return need;
}

LayoutGroup::Need LinearLayoutGroup::MeasureChildren(int axis) {
    Need total;
    for (size_t i = 0; i < children().size(); ++i) {
        const Need need = NeedOf(children()[i], axis);
        // Gaps stand between children only, so three children have two.
        const float gap = i == 0 ? 0 : m_Spacing;
        if (axis == m_MainAxis)
            total = {total.min + gap + need.min, total.preferred + gap + need.preferred,
                     total.flexible + need.flexible};
        else
            total = {std::max(total.min, need.min), std::max(total.preferred, need.preferred),
                     std::max(total.flexible, need.flexible)};
    }
    return total;
}

void LinearLayoutGroup::Arrange(int axis) {
    if (axis == m_MainAxis)
        ArrangeAlong(axis);
    else
        ArrangeAcross(axis);
}

void LinearLayoutGroup::ArrangeAlong(int axis) {
    const Need total = ChildrenNeed(axis);
    const float room = InnerSize(axis);
    const float surplus = std::max(room - total.preferred, 0.0f);
    // Two children with minimum 20, preferred 60 and a spacing of 10 total 50 and 130. A room of
    // 90 lies halfway, so each gets 40, and 40 + 10 + 40 fills it.
    const float towardsPreferred = Math::InverseLerp(total.min, total.preferred, room);
    // A surplus of 30 over shares of 1 and 2 gives 10 per share, so the children grow by 10 and
    // 20.
    const float perShare = total.flexible > 0 ? surplus / total.flexible : 0;

    // Flexible children use up the surplus, so the line starts at the padding. Otherwise the
    // alignment moves the line by its part of the surplus; without a surplus it starts at the
    // padding too.
    float start = AlignedStart(axis, total.flexible > 0 ? room : room - surplus);
    for (size_t i = 0; i < children().size(); ++i) {
        const Ref<Transform> child = children()[i];
        const Need need = NeedOf(child, axis);
        const float size = Math::Lerp(need.min, need.preferred, towardsPreferred) + need.flexible * perShare;
        PlaceInCell(*child, axis, start, size);
        start += size + m_Spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(int axis) {
    const float room = InnerSize(axis);
    for (size_t i = 0; i < children().size(); ++i) {
        const Ref<Transform> child = children()[i];
        const Need need = NeedOf(child, axis);
        // In a room of 80, a child that prefers 50 gets 50, or 80 when it is flexible. The minimum
        // holds even when the room is smaller.
        const float size = Math::Clamp(room, need.min, need.flexible > 0 ? Math::kInfinity : need.preferred);
        PlaceInCell(*child, axis, AlignedStart(axis, size), size);
    }
}

void LinearLayoutGroup::PlaceInCell(Transform& child, int axis, float start, float cellSize) const {
    const float size = Controls(axis) ? cellSize : child.rect().size()[axis];
    // A child of 40 that keeps its size in a cell of 100 is moved by 30 when centred.
    Place(child, axis, start + (cellSize - size) * AlignmentOn(axis), size);
}

} // namespace Engine
