/*
 * Builds special tweens from the library's general ones. The turns copy the present angles,
 * replace one and tween to the result; the texts are driven through callbacks that write the words
 * at each step; the delayed switch uses only the end of a tween that animates nothing. The count
 * and the switch hold their objects weakly and look them up again at each call.
 */
#include "ui/widgets/TweenXExtension.h"

#include "engine/tween/Tweens.h"
#include "ui/text/XMeshText.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace Engine;

namespace {

enum class Axis { X, Y, Z };

// Works on its own copy: (10, 20, 30) with axis Y and value 90 gives (10, 90, 30).
Vector3 WithAngle(Vector3 angles, Axis axis, float value) {
    (axis == Axis::X ? angles.x : axis == Axis::Y ? angles.y : angles.z) = value;
    return angles;
}

// The tween drives the whole rotation, not one angle, so two of these running together on one
// target do not add up.
Ref<Tween> RotateWorld(const Ref<Transform>& target, Axis axis, float endValue, float duration, RotateMode mode) {
    return TweenShortcuts::TweenRotation(*target, WithAngle(target->eulerAngles(), axis, endValue), duration, mode);
}

Ref<Tween> RotateLocal(const Ref<Transform>& target, Axis axis, float endValue, float duration, RotateMode mode) {
    return TweenShortcuts::TweenLocalRotation(*target, WithAngle(target->localEulerAngles(), axis, endValue), duration,
                                              mode);
}

/// Toward zero, and kept within the range where the conversion is defined.
long long WholePart(float value) {
    // The largest float below 2^63. Converting a float outside the range of long long is
    // undefined, so larger values are clamped; within it, 2.9 gives 2 and -2.9 gives -2.
    constexpr float kLimit = 9.2233715e18f;
    // NaN fails both comparisons below and would reach the conversion, so it is caught first.
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value <= -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

} // namespace

Ref<Tween> TweenXExtension::TweenText(const Ref<XGUI::XMeshText>& target, const std::string& endValue, float duration,
                                      bool richTextEnabled, ScrambleMode scrambleMode,
                                      const std::string& scrambleChars) {
    const Callback<std::string()> getter(target, &XGUI::XMeshText::text);
    const Callback<void(std::string)> setter([target](const std::string& text) { target->set_text(text); });
    // The target is what lets a kill by text, such as the one in TweenFloatText, find this tween.
    return Tweens::TextValue(getter, setter, endValue, duration, richTextEnabled, scrambleMode, scrambleChars)
        ->SetTarget(target);
}

void TweenXExtension::TweenFloatText(const Ref<XGUI::XMeshText>& tweenText, float from, float to, float duration,
                                     Callback<void()> action) {
    if (!tweenText) return;
    Tweens::Kill(tweenText);
    // The count has no target, so it must notice by itself that its text has gone.
    const WeakRef<XGUI::XMeshText> text = tweenText;
    // The step function needs the tween that is made from it, so it gets a shared slot that is
    // filled afterwards. The slot is weak because a strong reference would let the tween keep
    // itself alive through its own callback.
    const auto self = std::make_shared<WeakRef<Tween>>();
    const auto show = [text, self](float value) {
        if (const Ref<XGUI::XMeshText> shown = text.Lock()) return shown->set_text(std::to_string(WholePart(value)));
        if (const Ref<Tween> count = self->Lock()) count->Kill();
    };
    const Ref<Tween> count = Tweens::Between(from, to, duration, show);
    *self = count;
    // The first step of a tween already moves it on, so the start would never show.
    show(from);
    if (action) count->OnComplete(action);
}

Ref<Tween> TweenXExtension::TweenRotateX(const Ref<Transform>& target, float endValue, float duration,
                                         RotateMode mode) {
    return RotateWorld(target, Axis::X, endValue, duration, mode);
}

Ref<Tween> TweenXExtension::TweenRotateY(const Ref<Transform>& target, float endValue, float duration,
                                         RotateMode mode) {
    return RotateWorld(target, Axis::Y, endValue, duration, mode);
}

Ref<Tween> TweenXExtension::TweenRotateZ(const Ref<Transform>& target, float endValue, float duration,
                                         RotateMode mode) {
    return RotateWorld(target, Axis::Z, endValue, duration, mode);
}

Ref<Tween> TweenXExtension::TweenLocalRotateX(const Ref<Transform>& target, float endValue, float duration,
                                              RotateMode mode) {
    return RotateLocal(target, Axis::X, endValue, duration, mode);
}

Ref<Tween> TweenXExtension::TweenLocalRotateY(const Ref<Transform>& target, float endValue, float duration,
                                              RotateMode mode) {
    return RotateLocal(target, Axis::Y, endValue, duration, mode);
}

Ref<Tween> TweenXExtension::TweenLocalRotateZ(const Ref<Transform>& target, float endValue, float duration,
                                              RotateMode mode) {
    return RotateLocal(target, Axis::Z, endValue, duration, mode);
}

Ref<Tween> TweenXExtension::TweenSetActive(const Ref<SceneObject>& target, bool value, float duration) {
    const WeakRef<SceneObject> object = target;
    // A plain timer: there is no step function, and the switch happens on completion. The weak
    // reference keeps a waiting switch from holding the object alive.
    return Tweens::Between(0, 1, duration, nullptr)->OnComplete([object, value] {
        if (const Ref<SceneObject> switched = object.Lock()) switched->SetActive(value);
    });
}

int TweenXExtension::KillTweens(const Ref<SceneObject>& target, bool complete) {
    // A pending TweenSetActive is not found here; it has to be killed through the tween it
    // returned.
    return Tweens::Kill(target, complete);
}
