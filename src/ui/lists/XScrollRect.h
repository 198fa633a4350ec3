#pragma once

#include "engine/ui/controls/ScrollRect.h"
#include "ui/controls/XSlider.h"

namespace XGUI {

/// The scroll rect of the interface's lists, trees and chats. Beyond dragging and the wheel it scrolls smoothly to a
/// target on unscaled time, keeps targets within the content, pages by one view, hands a drag that runs across its
/// direction to the scroll rect around it, and shows edge arrows and a vertical slider.
///
/// The content is taken as anchored at its top left: a target's y grows downwards through the content, and its x is 0
/// or negative.
class XScrollRect : public Engine::ScrollRect {
public:
    enum class EDirection { Horizontal, Vertival };

    /// After this scroll rect has begun or ended a drag of its own; not when it handed the drag on.
    Engine::Callback<void()> onEndDrag;
    Engine::Callback<void()> onBeginDrag;
    /// Raised on every change of the position for each arrow that it shows: the down arrow raises the top-most
    /// event, the up arrow the bottom-most one, the right arrow the left-most one and the left arrow the right-most.
    Engine::Callback<void()> onScrollToLeftMost;
    Engine::Callback<void()> onScrollToRightMost;
    Engine::Callback<void()> onScrollToTopMost;
    Engine::Callback<void()> onScrollToBottomMost;
    /// The inertia as it was when the component was created; a smooth scroll gives it back when it arrives.
    bool originInertia = false;
    /// Whether scroll targets are kept within the content.
    STORED bool checkScrollValid = true;
    /// How far the content moved in the last placement by dragging, coasting, springing or the wheel.
    float PostionOffes = 0;

    /// True when the content is taller than this rectangle, or else wider (by size delta).
    bool isOutOfScroll() const;
    Ref<Engine::Transform> rectTransform() const;
    /// The nearest scroll rect of this kind above this object; looked for again on each read until one is found.
    Ref<XScrollRect> parent() const;

    /// Moves the content smoothly to that anchored position, kept within the content, on unscaled time, with the
    /// inertia off until it arrives. A new target during a scroll keeps the speed reached.
    void ScrollToPosition(Engine::Vector2 value, float smoothTime);
    /// A smoothing time of exactly 0 jumps at once.
    void ScrollToTop(float smoothTime);
    void ScrollToBottom(float smoothTime);
    /// By one view, when there are a content and a viewport.
    void ScrollToNextPage();
    void ScrollToPrevPage();

    /// A drag that begins across this scroll rect's direction goes, whole, to the scroll rect around it.
    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;
    /// The wheel follows the direction of the last drag.
    void OnScroll(const Ref<Engine::PointerEvent>& event) override;

protected:
    void SetContentAnchoredPosition(Engine::Vector2 position) override;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void StartSmoothScroll(Engine::Vector2 target, float smoothTime);
    void ScrollValid(Engine::Vector2& target) const;
    /// The content's size delta and the view's size.
    Engine::Vector2 ContentSize() const;
    Engine::Vector2 ViewSize() const;
    bool HandsOn() const;

    void OnPositionChanged(Engine::Vector2 position);
    void OnSliderChanged(float value);
    void VisibleArrow();
    void SetUpArrow(bool visible);
    void SetDownArrow(bool visible);
    void SetLeftArrow(bool visible);
    void SetRightArrow(bool visible);
    void SetSlider(bool visible);
    void InitSilder();
    void UpdateSilder();

    bool m_ScrollToing = false;
    float m_SmoothTime = 0.1f;
    Engine::Vector2 m_ScrollTo;
    Engine::Vector2 m_CVelocity;
    STORED Ref<Engine::SceneObject> m_UpArrow;
    STORED Ref<Engine::SceneObject> m_DownArrow;
    STORED Ref<Engine::SceneObject> m_LeftArrow;
    STORED Ref<Engine::SceneObject> m_RightArrow;
    STORED Ref<XSlider> m_VerticalSlider;
    Engine::Vector2 OldTimePostion;
    mutable Ref<Engine::Transform> m_rectTransform;
    EDirection m_Direction = EDirection::Horizontal;
    EDirection m_BeginDragDirection = EDirection::Horizontal;
    mutable WeakRef<XScrollRect> m_root;
};

} // namespace XGUI
