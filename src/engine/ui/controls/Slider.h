#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A control for a number within a range. It shows the value through the anchors of its fill and its handle, each
/// within its parent; a fill that is a filled image gets the fill amount instead.
class Slider : public Selectable, public PotentialDragHandler, public DragHandler {
public:
    /// Raised by every real change, also from code and from a new range.
    Event<void(float value)> onValueChanged;

    /// Kept within the range.
    float value() const { return m_Value; }
    virtual void set_value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// 0 at the minimum and 1 at the maximum.
    float normalizedValue() const;
    void set_normalizedValue(float fraction);
    float minValue() const { return m_MinValue; }
    void set_minValue(float value);
    float maxValue() const { return m_MaxValue; }
    void set_maxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void set_wholeNumbers(bool whole);

    SliderDirection direction() const { return m_Direction; }
    void set_direction(SliderDirection direction);
    Ref<Transform> fillRect() const { return m_FillRect; }
    void set_fillRect(const Ref<Transform>& rect);
    Ref<Transform> handleRect() const { return m_HandleRect; }
    void set_handleRect(const Ref<Transform>& rect);

    void OnPointerDown(const Ref<PointerEvent>& event) override;
    void OnInitializePotentialDrag(const Ref<PointerEvent>& event) override;
    void OnDrag(const Ref<PointerEvent>& event) override;

protected:
    virtual void Set(float value, bool notify);

    void OnEnable() override;

private:
    int Axis() const;
    bool IsReversed() const;
    void ShowValue();
    void FollowPointer(const PointerEvent& event);

    STORED SCRIPT_NAME("value") float m_Value = 0;
    STORED SCRIPT_NAME("minValue") float m_MinValue = 0;
    STORED SCRIPT_NAME("maxValue") float m_MaxValue = 1;
    STORED SCRIPT_NAME("wholeNumbers") bool m_WholeNumbers = false;
    STORED SCRIPT_NAME("direction") SliderDirection m_Direction = SliderDirection::LeftToRight;
    STORED SCRIPT_NAME("fillRect") Ref<Transform> m_FillRect;
    STORED SCRIPT_NAME("handleRect") Ref<Transform> m_HandleRect;
    /// Where on the handle it was grabbed.
    Vector2 m_GrabOffset;
};

} // namespace Engine
