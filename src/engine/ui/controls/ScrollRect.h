#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/events/Handlers.h"

#include <optional>

namespace Engine {

/// What happens at the ends of the content: nothing, it springs back, or it stops.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Moves its content behind a view by dragging, inertia and the wheel, on unscaled time. It does not clip: put a mask
/// on the view. Content smaller than the view rests where its pivot says.
class ScrollRect : public UiBehaviour,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    /// Raised with the normalised position in the late step of each frame in which the content has moved or either
    /// rectangle has changed, for whatever reason.
    Event<void(Vector2 position)> onValueChanged;

    STORED Ref<Transform> content;
    /// Without one the scroll rect's own rectangle is the view.
    STORED Ref<Transform> viewport;
    STORED bool horizontal = true;
    STORED bool vertical = true;
    STORED ScrollMovement movementType = ScrollMovement::Elastic;
    /// About how many seconds springing back takes.
    STORED float elasticity = 0.1f;
    STORED bool inertia = true;
    /// The part of the speed that is left after a second of coasting.
    STORED float decelerationRate = 0.135f;
    /// Units for each notch of the wheel.
    STORED float scrollSensitivity = 40;
    /// Of the content, in units per second.
    Vector2 velocity;

    Ref<Transform> viewRect() const;
    bool isDragging() const { return m_Drag.has_value(); }
    void StopMovement() { velocity = {}; }

    /// From 0 at the left and the bottom to 1 at the right and the top, and beyond in overshoot. Writing moves the
    /// content at once and stops it on that axis, unless it is there already.
    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void set_horizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void set_verticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

    void OnInitializePotentialDrag(const Ref<PointerEvent>& event) override;
    void OnBeginDrag(const Ref<PointerEvent>& event) override;
    void OnDrag(const Ref<PointerEvent>& event) override;
    void OnEndDrag(const Ref<PointerEvent>& event) override;
    void OnScroll(const Ref<PointerEvent>& event) override;

protected:
    /// How dragging, coasting, springing and the wheel move the content. An axis that is off keeps its position.
    virtual void SetContentAnchoredPosition(Vector2 position);

    void OnLateUpdate() override;
    void OnDisable() override;

private:
    /// Both rectangles in the view's space, the content grown to at least the view's size.
    struct Extents {
        Rect view, content;
        bool operator==(const Extents&) const = default;
    };
    struct Drag {
        int pointerId;
        Vector2 pointerStart, contentStart;
    };

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Extents Measure() const;
    /// The movement that would bring the content back to cover the view, were it first moved by `shift`.
    Vector2 Correction(const Extents& extents, Vector2 shift) const;
    void SetNormalizedPosition(int axis, float position);
    void Coast(float seconds);
    void ReportChange();

    std::optional<Drag> m_Drag;
    Vector2 m_ReportedPosition;
    Extents m_ReportedExtents;
};

} // namespace Engine
