// The rectangle part of a Transform. Its layout is the state; the rectangle and the local x and y follow from it.

#include "engine/base/Error.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

#include <array>

namespace Engine {
namespace {

constexpr Vector2 kCentre(0.5f, 0.5f);
constexpr Vector2 kDefaultSize(100, 100);

} // namespace

// The getters and the single-value setters read through here, so they fail on a transform without
// a rectangle. `SetRect` does not, which is how the first one comes about.
const Transform::RectLayout& Transform::layout() const {
    RequireAlive();
    if (!m_Rect) Fail("'{}' has no rectangle: add a canvas or a graphic to it, or call AddRect", name());
    return m_Rect->layout;
}

// A root, or a child of a transform without a rectangle, is laid out against a default `Rect`.
Rect Transform::ParentRect() const {
    return m_Parent && m_Parent->m_Rect ? m_Parent->m_Rect->rect : Rect();
}

/// The point in the parent that the anchored position counts from: it divides the anchors as the pivot does.
Vector2 Transform::AnchorPoint() const {
    const RectLayout& own = m_Rect->layout;
    const Rect parent = ParentRect();
    // With anchors at 0.25 and 0.75 and a pivot of 0.5 this is 0.5; in a parent that spans -100 to
    // 100 the point is then 0.
    const Vector2 anchor = own.anchorMin + Vector2::Scale(own.anchorMax - own.anchorMin, own.pivot);
    return parent.min() + Vector2::Scale(parent.size(), anchor);
}

// Derives the local x and y and the rectangle from the layout, and leaves z alone. The parent's
// rectangle must be right already. Children depend on this rectangle but not on the position, so
// the walk goes down only where the rectangle changed, and `resized` lists parents before their
// children.
void Transform::Arrange(std::vector<Ref<Transform>>& resized) {
    if (!m_Rect) return;
    const RectLayout& own = m_Rect->layout;
    Vector3& local = pose().localPosition;
    const Vector3 position(AnchorPoint() + own.anchoredPosition, local.z);
    // An unchanged position must not invalidate the world poses of the subtree.
    if (!position.ExactlyEquals(local)) {
        local = position;
        Invalidate();
    }

    // The part of the parent between the anchors, plus the delta: in a parent 200 wide, anchors
    // 0.25 and 0.75 and a delta of 10 give 110. Where the anchors coincide, the delta is the whole
    // size.
    const Vector2 size = Vector2::Scale(ParentRect().size(), own.anchorMax - own.anchorMin) + own.sizeDelta;
    // Measured from the pivot, which is the local origin: a width of 110 with a pivot of 0.5
    // starts at -55.
    const Rect rect(Vector2::zero() - Vector2::Scale(size, own.pivot), size);
    if (rect == m_Rect->rect) return;
    m_Rect->rect = rect;
    resized.emplace_back(this);
    for (const Ref<Transform>& child : m_Children) child->Arrange(resized);
}

/// Components hear of it only when the whole subtree is right again.
void Transform::ArrangeAndNotify() {
    std::vector<Ref<Transform>> resized;
    Arrange(resized);
    for (const Ref<Transform>& transform : resized) Lifecycle::NotifyRectResized(transform);
}

// All changes of a layout end here. The whole layout is tested, not just the member named, because
// setters derive values that may overflow from finite input. When `Accepts` says no, the stored
// layout stays as it was.
void Transform::SetLayout(const RectLayout& layout, const char* member, int axis) {
    const bool finite = layout.anchorMin.isFinite() && layout.anchorMax.isFinite() && layout.pivot.isFinite() &&
                        layout.anchoredPosition.isFinite() && layout.sizeDelta.isFinite();
    if (!Accepts(finite, member, axis)) return;
    if (!m_Rect) m_Rect = std::make_unique<RectPart>();
    m_Rect->layout = layout;
    ArrangeAndNotify();
}

void Transform::AddRect() {
    // Keeps the transform where it is: with anchors and pivot at the centre, positions count from
    // the parent's centre, so that is subtracted from the local position.
    if (!m_Rect) SetRect(kCentre, kCentre, kCentre, localPosition().xy() - ParentRect().center(), kDefaultSize);
}

void Transform::SetRect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    SetLayout({anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}, "rect");
}

Rect Transform::rect() const {
    // Called for its checks alone, which must come before `m_Rect` is followed.
    layout();
    return m_Rect->rect;
}

Vector2 Transform::anchorMin() const {
    return layout().anchorMin;
}

void Transform::set_anchorMin(Vector2 anchor) {
    // This setter and those below change a copy, so a refused value never touches the stored
    // layout.
    RectLayout changed = layout();
    changed.anchorMin = anchor;
    SetLayout(changed, "anchorMin");
}

Vector2 Transform::anchorMax() const {
    return layout().anchorMax;
}

void Transform::set_anchorMax(Vector2 anchor) {
    RectLayout changed = layout();
    changed.anchorMax = anchor;
    SetLayout(changed, "anchorMax");
}

Vector2 Transform::pivot() const {
    return layout().pivot;
}

void Transform::set_pivot(Vector2 pivot) {
    RectLayout changed = layout();
    changed.pivot = pivot;
    SetLayout(changed, "pivot");
}

Vector2 Transform::anchoredPosition() const {
    return layout().anchoredPosition;
}

void Transform::set_anchoredPosition(Vector2 position) {
    RectLayout changed = layout();
    changed.anchoredPosition = position;
    SetLayout(changed, "anchoredPosition");
}

Vector2 Transform::sizeDelta() const {
    return layout().sizeDelta;
}

void Transform::set_sizeDelta(Vector2 size) {
    RectLayout changed = layout();
    changed.sizeDelta = size;
    SetLayout(changed, "sizeDelta");
}

Vector3 Transform::anchoredPosition3D() const {
    return Vector3(anchoredPosition(), pose().localPosition.z);
}

void Transform::set_anchoredPosition3D(Vector3 position) {
    // Tested as a whole first, so that a bad z does not leave x and y already moved.
    if (!Accepts(position.isFinite(), "anchoredPosition3D")) return;
    set_anchoredPosition(position.xy());
    // The layout has just set the local x and y, so only z is new here.
    StoreLocalPosition(Vector3(pose().localPosition.xy(), position.z));
}

Vector2 Transform::offsetMin() const {
    // The distance of the lower corner from the lower anchor; the parts that depend on the
    // parent's size cancel out. An anchored position of 20 with a delta of 100 and a pivot of 0.5
    // gives -30 here and 70 for `offsetMax`.
    return anchoredPosition() - Vector2::Scale(sizeDelta(), pivot());
}

Vector2 Transform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta(), Vector2::one() - pivot());
}

void Transform::set_offsetMin(Vector2 offset) {
    SetOffsets(offset, offsetMax(), "offsetMin");
}

void Transform::set_offsetMax(Vector2 offset) {
    SetOffsets(offsetMin(), offset, "offsetMax");
}

// The inverse of the two getters: offsets of -30 and 70 with a pivot of 0.5 give a delta of 100
// and an anchored position of -30 + 50 = 20.
void Transform::SetOffsets(Vector2 min, Vector2 max, const char* member) {
    RectLayout changed = layout();
    changed.sizeDelta = max - min;
    changed.anchoredPosition = min + Vector2::Scale(changed.sizeDelta, changed.pivot);
    SetLayout(changed, member);
}

void Transform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int index = axis == RectAxis::Horizontal ? 0 : 1;
    RectLayout changed = layout();
    // Solves the size formula of `Arrange` for the delta: for a size of 150 in a parent 200 wide,
    // with anchors half the parent apart, it is 150 - 100 = 50.
    changed.sizeDelta[index] = size - ParentRect().size()[index] * (changed.anchorMax - changed.anchorMin)[index];
    SetLayout(changed, "size", index);
}

void Transform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = edge == RectEdge::Left || edge == RectEdge::Right ? 0 : 1;
    const bool isFarEdge = edge == RectEdge::Right || edge == RectEdge::Top;
    RectLayout changed = layout();
    // Both anchors go to the edge, so the size no longer follows the parent's along this axis. The
    // other axis keeps its layout.
    changed.anchorMin[axis] = changed.anchorMax[axis] = isFarEdge ? 1 : 0;
    changed.sizeDelta[axis] = size;
    // The inset counts inwards from the edge. With an inset of 10, a size of 40 and a pivot of
    // 0.25, the left edge gives 10 + 10 = 20 and the right edge -10 - 30 = -40, which puts the
    // near side 10 inside in both cases.
    changed.anchoredPosition[axis] =
        isFarEdge ? -inset - size * (1 - changed.pivot[axis]) : inset + size * changed.pivot[axis];
    SetLayout(changed, "inset", axis);
}

void Transform::GetWorldCorners(std::span<Vector3, 4> corners) const {
    const Rect local = rect();
    // The corners go round the rectangle from its minimum, x staying the same for the first step,
    // so neighbours in the array share a side.
    corners[0] = TransformPoint({local.xMin(), local.yMin()});
    corners[1] = TransformPoint({local.xMin(), local.yMax()});
    corners[2] = TransformPoint({local.xMax(), local.yMax()});
    corners[3] = TransformPoint({local.xMax(), local.yMin()});
}

std::vector<Vector3> Transform::GetWorldCorners() const {
    std::array<Vector3, 4> corners;
    GetWorldCorners(corners);
    return {corners.begin(), corners.end()};
}

} // namespace Engine
