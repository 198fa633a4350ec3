/*
 * Builds tweens for component properties out of getter and setter pairs. Whole drives a complete
 * property and OnePart a single number of it, both through the factories in Tweens; rotations need
 * a Tween subclass of their own, because angles wrap around and turns can be added up. Each path
 * ends in SetTarget with the component, which is what lets KillTweens find the tween and what ends
 * it when the component is destroyed.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

// T is deduced from `end`, so the end value must have the property's own type: a float for a
// slider's value, a Vector3 for a position. The tween writes all parts of the property at each
// step, and so overrides whatever else changes one of them.
template <class Owner, class Get, class Set, class T>
Ref<Tween> Whole(Owner& owner, Get get, Set set, T end, float duration) {
    const Callback<T()> getter(&owner, get);
    const Callback<void(T)> setter(&owner, set);
    // Only the branch for T is compiled, which is why the branches may return pointers to
    // different function types. A T that is none of the first three is taken for a color.
    const auto make = [] {
        if constexpr (std::is_same_v<T, float>)
            return &Tweens::FloatValue;
        else if constexpr (std::is_same_v<T, Vector2>)
            return &Tweens::Vector2Value;
        else if constexpr (std::is_same_v<T, Vector3>)
            return &Tweens::Vector3Value;
        else
            return &Tweens::ColorValue;
    }();
    return make(getter, setter, end, duration)->SetTarget(&owner);
}

/// Tweens one number of a property and leaves the others to whoever else moves them.
template <class Owner, class Get, class Set, class T>
Ref<Tween> OnePart(Owner& owner, Get get, Set set, float T::*part, float end, float duration) {
    const Ref<Owner> held = &owner;
    const auto getter = [held, get, part] { return std::invoke(get, *held).*part; };
    const auto setter = [held, get, set, part](float value) {
        // The property is read afresh at each step, not remembered from the start. With tweens on
        // x and y of one position, each writes back the other's latest number.
        T whole = std::invoke(get, *held);
        whole.*part = value;
        std::invoke(set, *held, whole);
    };
    return Tweens::FloatValue(getter, setter, end, duration)->SetTarget(held);
}

// Turns a transform by Euler angles in one of two ways. Shortest sets absolute angles worked out
// from the start angles, while Additive multiplies small steps onto the current rotation and uses
// neither the start angles nor the space.
class RotationTween final : public Tween {
public:
    RotationTween(Transform& transform, Space space, Vector3 degrees, float duration, RotateMode mode)
        : Tween(duration, Ease::Unset), m_Transform(&transform), m_Space(space), m_Mode(mode), m_Degrees(degrees) {}

private:
    void Begin() override {
        m_Start = m_Space == Space::World ? m_Transform->eulerAngles() : m_Transform->localEulerAngles();
    }

    void Apply(float progress) override {
        if (m_Mode == RotateMode::Additive) return AddTurn(progress);
        // From 350 to 10 degrees the turn is 20, not -340, so halfway the angle is 360.
        const Vector3 turn(Math::DeltaAngle(m_Start.x, m_Degrees.x), Math::DeltaAngle(m_Start.y, m_Degrees.y),
                           Math::DeltaAngle(m_Start.z, m_Degrees.z));
        // The sum can end a full turn away from the requested angles, as 370 does from 10, or be
        // off by rounding, so the end uses them as given. Eases that overshoot pass through the
        // sum with a progress above 1.
        const Vector3 angles = progress == 1 ? m_Degrees : m_Start + turn * progress;
        if (m_Space == Space::World)
            m_Transform->set_eulerAngles(angles);
        else
            m_Transform->set_localEulerAngles(angles);
    }

    /// Adds only what is new since the last step, so as not to undo the work of others.
    void AddTurn(float progress) {
        // For 720 degrees about z, going from progress 0.25 to 0.5 takes the turn from 180 to 360
        // and the step is the 180 between them. When progress falls, as in a Yoyo loop or a
        // restart, the step takes back what was added, so loops do not pile up.
        const Quaternion turn = Quaternion::Euler(m_Degrees * progress);
        const Quaternion step = Quaternion::Inverse(std::exchange(m_AddedTurn, turn)) * turn;
        m_Transform->set_localRotation(m_Transform->localRotation() * step);
    }

    Ref<Transform> m_Transform;
    Space m_Space;
    RotateMode m_Mode;
    Vector3 m_Degrees;
    Vector3 m_Start;
    // The part of the turn that is already in the transform's rotation. It has to stay in step
    // with each write, or the next step would be wrong.
    Quaternion m_AddedTurn = Quaternion::identity();
};

Ref<Tween> Rotate(Transform& transform, Space space, Vector3 degrees, float duration, RotateMode mode) {
    return New<RotationTween>(transform, space, degrees, duration, mode)->SetTarget(&transform);
}

} // namespace

Ref<Tween> TweenShortcuts::TweenPosition(Transform& transform, Vector3 end, float duration) {
    return Whole(transform, &Transform::position, &Transform::set_position, end, duration);
}

// Tweens of x, y and z can run side by side with different durations and eases, which
// TweenPosition would override.
Ref<Tween> TweenShortcuts::TweenPositionX(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::position, &Transform::set_position, &Vector3::x, end, duration);
}

Ref<Tween> TweenShortcuts::TweenPositionY(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::position, &Transform::set_position, &Vector3::y, end, duration);
}

Ref<Tween> TweenShortcuts::TweenPositionZ(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::position, &Transform::set_position, &Vector3::z, end, duration);
}

Ref<Tween> TweenShortcuts::TweenLocalPosition(Transform& transform, Vector3 end, float duration) {
    return Whole(transform, &Transform::localPosition, &Transform::set_localPosition, end, duration);
}

Ref<Tween> TweenShortcuts::TweenLocalPositionX(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::localPosition, &Transform::set_localPosition, &Vector3::x, end, duration);
}

Ref<Tween> TweenShortcuts::TweenLocalPositionY(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::localPosition, &Transform::set_localPosition, &Vector3::y, end, duration);
}

Ref<Tween> TweenShortcuts::TweenLocalPositionZ(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::localPosition, &Transform::set_localPosition, &Vector3::z, end, duration);
}

Ref<Tween> TweenShortcuts::TweenAnchoredPosition(Transform& transform, Vector2 end, float duration) {
    return Whole(transform, &Transform::anchoredPosition, &Transform::set_anchoredPosition, end, duration);
}

Ref<Tween> TweenShortcuts::TweenAnchoredPositionX(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::anchoredPosition, &Transform::set_anchoredPosition, &Vector2::x, end,
                   duration);
}

Ref<Tween> TweenShortcuts::TweenAnchoredPositionY(Transform& transform, float end, float duration) {
    return OnePart(transform, &Transform::anchoredPosition, &Transform::set_anchoredPosition, &Vector2::y, end,
                   duration);
}

Ref<Tween> TweenShortcuts::TweenScale(Transform& transform, Vector3 end, float duration) {
    return Whole(transform, &Transform::localScale, &Transform::set_localScale, end, duration);
}

Ref<Tween> TweenShortcuts::TweenScale(Transform& transform, float end, float duration) {
    // The Vector3 argument picks the other overload, so all three axes share one tween.
    return TweenScale(transform, Vector3(end, end, end), duration);
}

Ref<Tween> TweenShortcuts::TweenSizeDelta(Transform& transform, Vector2 end, float duration) {
    return Whole(transform, &Transform::sizeDelta, &Transform::set_sizeDelta, end, duration);
}

Ref<Tween> TweenShortcuts::TweenRotation(Transform& transform, Vector3 degrees, float duration, RotateMode mode) {
    // The space matters only for Shortest; an Additive turn is the same here as in
    // TweenLocalRotation.
    return Rotate(transform, Space::World, degrees, duration, mode);
}

Ref<Tween> TweenShortcuts::TweenLocalRotation(Transform& transform, Vector3 degrees, float duration, RotateMode mode) {
    return Rotate(transform, Space::Self, degrees, duration, mode);
}

Ref<Tween> TweenShortcuts::TweenColor(Graphic& graphic, Color end, float duration) {
    // This includes the alpha. If a TweenAlpha runs on the same graphic, the tween made later
    // writes last in each frame and decides the alpha.
    return Whole(graphic, &Graphic::color, &Graphic::set_color, end, duration);
}

Ref<Tween> TweenShortcuts::TweenAlpha(Graphic& graphic, float end, float duration) {
    return OnePart(graphic, &Graphic::color, &Graphic::set_color, &Color::a, end, duration);
}

Ref<Tween> TweenShortcuts::TweenAlpha(CanvasGroup& group, float end, float duration) {
    // Here alpha is a property of its own and not part of a color, so there is nothing beside it
    // to preserve.
    return Whole(group, &CanvasGroup::alpha, &CanvasGroup::set_alpha, end, duration);
}

Ref<Tween> TweenShortcuts::TweenValue(Slider& slider, float end, float duration) {
    return Whole(slider, &Slider::value, &Slider::set_value, end, duration);
}

int TweenShortcuts::KillTweens(Component& component, bool complete) {
    // Matches the component itself, so tweens made on a Transform are not ended through a Graphic
    // that sits beside it.
    return Tweens::Kill(&component, complete);
}

} // namespace Engine
