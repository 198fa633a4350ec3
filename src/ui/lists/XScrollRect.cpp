/*
 * Scrolls a list's content smoothly, shares drags with an enclosing list and keeps arrows and
 * slider in step with the position. The scroll calls set a target through StartSmoothScroll, and
 * OnUpdate damps the content towards it frame by frame until it arrives or a drag of this rect's
 * own stops it. OnBeginDrag fixes the axis of a nested drag, and the later drag and wheel events
 * are routed by that choice. Changes of position come back through onValueChanged, which OnStart
 * must have hooked up.
 */
#include "ui/lists/XScrollRect.h"

#include "core/EngineExtension.h"
#include "engine/scene/Time.h"
#include "engine/ui/events/EventDispatch.h"

using namespace Engine;

namespace XGUI {
namespace {

/// A smooth scroll ends this close to its target.
constexpr float kArrival = 0.1f;
constexpr float kPageSmoothTime = 0.1f;
/// An arrow shows while the position is this far from its end.
constexpr double kNearStart = 0.05;
constexpr double kNearEnd = 0.95;

} // namespace

bool XScrollRect::isOutOfScroll() const {
    const Vector2 content = ContentSize();
    const Vector2 own = transform()->sizeDelta();
    return content.y > own.y || content.x > own.x;
}

Ref<Transform> XScrollRect::rectTransform() const {
    if (!m_rectTransform) m_rectTransform = transform();
    return m_rectTransform;
}

Ref<XScrollRect> XScrollRect::parent() const {
    if (const Ref<XScrollRect> root = m_root.Lock()) return root;
    // The search starts one level up so that it cannot find this component itself. The result is
    // held weakly, so a nested list does not keep the outer one alive.
    const Ref<Transform> above = transform()->parent();
    if (!above) return nullptr;
    const Ref<XScrollRect> found = above->GetComponentInParent<XScrollRect>();
    m_root = found;
    return found;
}

Vector2 XScrollRect::ContentSize() const {
    // Without content the size is zero, which makes ScrollValid clamp a target to the origin.
    return content ? content->sizeDelta() : Vector2();
}

Vector2 XScrollRect::ViewSize() const {
    return viewRect()->rect().size();
}

void XScrollRect::ScrollValid(Vector2& target) const {
    if (!checkScrollValid) return;
    const Vector2 content = ContentSize();
    const Vector2 view = ViewSize();
    // Content 1000 high in a view of 400 allows y from 0 to 600; content 800 wide in a view of 300
    // allows x from -500 to 0. Content smaller than the view gives a limit of 0, which also keeps
    // the lower bound of each clamp from exceeding the upper.
    const float maxY = content.y < view.y ? 0 : content.y - view.y;
    const float minX = content.x < view.x ? 0 : -std::abs(content.x - view.x);
    target.y = std::clamp(target.y, 0.0f, maxY);
    target.x = std::clamp(target.x, minX, 0.0f);
}

void XScrollRect::StartSmoothScroll(Vector2 target, float smoothTime) {
    m_SmoothTime = smoothTime;
    m_ScrollTo = target;
    m_ScrollToing = true;
    ScrollValid(m_ScrollTo);
    // Coasting left over from a drag would otherwise move the content along with the damping.
    inertia = false;
}

void XScrollRect::ScrollToPosition(Vector2 value, float smoothTime) {
    StartSmoothScroll(value, smoothTime);
}

void XScrollRect::ScrollToTop(float smoothTime) {
    if (smoothTime == 0) return set_verticalNormalizedPosition(1);
    Vector2 target;
    ScrollValid(target);
    StartSmoothScroll(target, smoothTime);
}

void XScrollRect::ScrollToBottom(float smoothTime) {
    if (smoothTime == 0) return set_verticalNormalizedPosition(0);
    const Vector2 content = ContentSize();
    const Vector2 view = ViewSize();
    // The far corner on both axes: content of 300 x 1000 in a view of 300 x 400 gives (0, 600).
    // Content shorter than the view gives a negative y, which ScrollValid raises to 0.
    Vector2 target{-(content.x - view.x), content.y - view.y};
    ScrollValid(target);
    StartSmoothScroll(target, smoothTime);
}

void XScrollRect::ScrollToNextPage() {
    if (!content || !viewport) return;
    const Vector2 view = ViewSize();
    // Counts from where the content is now, not from the target of a scroll still running, so
    // quick repeated calls advance by less than a full view each.
    Vector2 target = content->anchoredPosition() + Vector2{-view.x, view.y};
    ScrollValid(target);
    StartSmoothScroll(target, kPageSmoothTime);
}

void XScrollRect::ScrollToPrevPage() {
    if (!content || !viewport) return;
    const Vector2 view = ViewSize();
    Vector2 target = content->anchoredPosition() + Vector2{view.x, -view.y};
    ScrollValid(target);
    StartSmoothScroll(target, kPageSmoothTime);
}

// Relies on the axis stored by OnBeginDrag, so the events of one drag all take the same route. A
// true result also means that parent() was found, which the callers depend on.
bool XScrollRect::HandsOn() const {
    return parent() && m_BeginDragDirection != m_Direction;
}

void XScrollRect::OnBeginDrag(const Ref<PointerEvent>& event) {
    if (const Ref<XScrollRect> outer = parent()) {
        const Vector2 delta = event->delta;
        // Equal movement on both axes counts as vertical. A delta of (3, -8) is vertical too, so a
        // horizontal list passes that drag outwards and returns before touching its own scroll or
        // raising onBeginDrag.
        m_BeginDragDirection = std::abs(delta.x) > std::abs(delta.y) ? EDirection::Horizontal : EDirection::Vertival;
        if (m_BeginDragDirection != m_Direction) {
            EventDispatch::Send(outer->sceneObject(), EventKind::BeginDrag, event);
            return;
        }
    }
    m_ScrollToing = false;
    ScrollRect::OnBeginDrag(event);
    onBeginDrag();
}

void XScrollRect::OnDrag(const Ref<PointerEvent>& event) {
    if (HandsOn()) {
        EventDispatch::Send(parent()->sceneObject(), EventKind::Drag, event);
        return;
    }
    ScrollRect::OnDrag(event);
}

void XScrollRect::OnEndDrag(const Ref<PointerEvent>& event) {
    if (HandsOn()) {
        EventDispatch::Send(parent()->sceneObject(), EventKind::EndDrag, event);
        return;
    }
    ScrollRect::OnEndDrag(event);
    onEndDrag();
}

void XScrollRect::OnScroll(const Ref<PointerEvent>& event) {
    if (HandsOn()) {
        EventDispatch::Send(parent()->sceneObject(), EventKind::Scroll, event);
        return;
    }
    ScrollRect::OnScroll(event);
}

void XScrollRect::SetContentAnchoredPosition(Vector2 position) {
    ScrollRect::SetContentAnchoredPosition(position);
    // Measured from the position passed to the previous call, so it has to be computed before
    // OldTimePostion is overwritten.
    PostionOffes = Vector2::Distance(OldTimePostion, position);
    OldTimePostion = position;
}

void XScrollRect::OnCreate() {
    ScrollRect::OnCreate();
    // Taken before a smooth scroll can switch inertia off, as OnUpdate restores this value on
    // arrival.
    originInertia = inertia;
    // A list that scrolls both ways counts as horizontal when drags are routed.
    m_Direction = horizontal ? EDirection::Horizontal : EDirection::Vertival;
}

void XScrollRect::OnStart() {
    onValueChanged.Add(this, &XScrollRect::OnPositionChanged);
    // The first refresh is made by hand, since the arrows and slider otherwise wait for a change
    // of position.
    VisibleArrow();
    InitSilder();
}

void XScrollRect::OnUpdate() {
    if (!content || !m_ScrollToing) return;
    const Vector2 position = Vector2::SmoothDamp(content->anchoredPosition(), m_ScrollTo, m_CVelocity, m_SmoothTime,
                                                 Math::kInfinity, Time::unscaledDeltaTime());
    content->set_anchoredPosition(position);
    // Damping closes in on the target ever more slowly, so a small distance has to count as
    // arrival. The velocity is cleared along with restoring the inertia, or the content could
    // coast on past the target.
    if (Vector2::Distance(position, m_ScrollTo) < kArrival) {
        velocity = {};
        m_ScrollToing = false;
        inertia = originInertia;
    }
}

void XScrollRect::OnDestroy() {
    ScrollRect::OnDestroy();
    onValueChanged.Clear();
}

void XScrollRect::OnPositionChanged(Vector2 /*position*/) {
    VisibleArrow();
    UpdateSilder();
}

void XScrollRect::VisibleArrow() {
    if (!content) return;
    const Rect own = transform()->rect();
    const Rect inner = content->rect();
    // Normalized positions run from 0 at the bottom to 1 at the top, and from 0 at the left to 1
    // at the right. At 0.5 both arrows of an overflowing axis show; at a vertical 0.97 the up
    // arrow is hidden.
    const double vertical = verticalNormalizedPosition();
    const double horizontal = horizontalNormalizedPosition();
    const bool tall = own.height < inner.height;
    SetDownArrow(tall && vertical > kNearStart);
    SetUpArrow(tall && vertical < kNearEnd);
    SetSlider(tall);
    const bool wide = own.width < inner.width;
    SetRightArrow(wide && horizontal < kNearEnd);
    SetLeftArrow(wide && horizontal > kNearStart);
}

namespace {

void ShowArrow(const Ref<SceneObject>& arrow, bool visible) {
    if (arrow) arrow->SetActive(visible);
}

} // namespace

void XScrollRect::SetDownArrow(bool visible) {
    if (visible) onScrollToTopMost();
    ShowArrow(m_DownArrow, visible);
}

void XScrollRect::SetUpArrow(bool visible) {
    if (visible) onScrollToBottomMost();
    ShowArrow(m_UpArrow, visible);
}

void XScrollRect::SetRightArrow(bool visible) {
    if (visible) onScrollToLeftMost();
    ShowArrow(m_RightArrow, visible);
}

void XScrollRect::SetLeftArrow(bool visible) {
    if (visible) onScrollToRightMost();
    ShowArrow(m_LeftArrow, visible);
}

void XScrollRect::SetSlider(bool visible) {
    if (m_VerticalSlider) EngineExtension::SetActive(m_VerticalSlider, visible);
}

void XScrollRect::InitSilder() {
    if (!m_VerticalSlider) return;
    m_VerticalSlider->onValueChanged.Add(this, &XScrollRect::OnSliderChanged);
    UpdateSilder();
}

void XScrollRect::OnSliderChanged(float value) {
    // The slider's value is used unscaled, so its range has to be 0 to 1 with 1 at the top.
    set_verticalNormalizedPosition(value);
}

void XScrollRect::UpdateSilder() {
    // Without notice: the slider's own listener would write the position back, clamped, and end every spring-back.
    if (m_VerticalSlider) m_VerticalSlider->SetValueWithoutNotify(verticalNormalizedPosition());
}

} // namespace XGUI
