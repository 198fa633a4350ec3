#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

enum class RotateMode {
    /// Each Euler angle goes the shortest way to its end value.
    Shortest,
    /// The angles are added to the rotation, about the object's own axes, and may exceed a full turn. Several such
    /// tweens add up.
    Additive,
};

/// Tweens of the common properties, which scripts call as methods: `transform:TweenScale(1.2, 0.1)`. The first
/// argument becomes the tween's target. Durations are seconds.
class TweenShortcuts {
public:
    EXTENDS(Transform) static Ref<Tween> TweenPosition(Transform& transform, Vector3 end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenPositionX(Transform& transform, float end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenPositionY(Transform& transform, float end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenPositionZ(Transform& transform, float end, float duration);

    EXTENDS(Transform) static Ref<Tween> TweenLocalPosition(Transform& transform, Vector3 end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenLocalPositionX(Transform& transform, float end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenLocalPositionY(Transform& transform, float end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenLocalPositionZ(Transform& transform, float end, float duration);

    EXTENDS(Transform) static Ref<Tween> TweenAnchoredPosition(Transform& transform, Vector2 end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenAnchoredPositionX(Transform& transform, float end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenAnchoredPositionY(Transform& transform, float end, float duration);

    EXTENDS(Transform) static Ref<Tween> TweenScale(Transform& transform, Vector3 end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenScale(Transform& transform, float end, float duration);
    EXTENDS(Transform) static Ref<Tween> TweenSizeDelta(Transform& transform, Vector2 end, float duration);
    EXTENDS(Transform)
    static Ref<Tween> TweenRotation(Transform& transform, Vector3 degrees, float duration,
                                    RotateMode mode = RotateMode::Shortest);
    EXTENDS(Transform)
    static Ref<Tween> TweenLocalRotation(Transform& transform, Vector3 degrees, float duration,
                                         RotateMode mode = RotateMode::Shortest);

    EXTENDS(Graphic) static Ref<Tween> TweenColor(Graphic& graphic, Color end, float duration);
    EXTENDS(Graphic) static Ref<Tween> TweenAlpha(Graphic& graphic, float end, float duration);
    EXTENDS(CanvasGroup) static Ref<Tween> TweenAlpha(CanvasGroup& group, float end, float duration);
    EXTENDS(Slider) static Ref<Tween> TweenValue(Slider& slider, float end, float duration);

    /// Kills the tweens whose target is this very component and answers how many.
    EXTENDS(Component) static int KillTweens(Component& component, bool complete = false);
};

} // namespace Engine
