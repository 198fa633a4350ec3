#pragma once

#include "engine/tween/TextReveal.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"

namespace XGUI {
class XMeshText;
}

/// Tweens that the tween library lacks: turns about one axis that keep the other two angles, texts and counting numbers
/// on the standard text, a delayed switch of a scene object and a kill by scene object. Each returns its tween, for
/// chaining settings on it, except `TweenFloatText`. Durations are seconds of game time.
class TweenXExtension {
public:
    /// From the text's present words to `endValue`, with the text as the target.
    static Ref<Engine::Tween> TweenText(const Ref<XGUI::XMeshText>& target, const std::string& endValue, float duration,
                                        bool richTextEnabled = true,
                                        Engine::ScrambleMode scrambleMode = Engine::ScrambleMode::None,
                                        const std::string& scrambleChars = "");
    /// Counts from `from` to `to` in whole numbers, truncated toward zero. It stops the text's own tweens first but not
    /// an earlier count, which has no target; a count whose text is destroyed ends without calling `action`.
    static void TweenFloatText(const Ref<XGUI::XMeshText>& tweenText, float from, float to, float duration = 0.2f,
                               Engine::Callback<void()> action = nullptr);

    /// In world space, to the present angles with only that one replaced; the other two are read now.
    static Ref<Engine::Tween> TweenRotateX(const Ref<Engine::Transform>& target, float endValue, float duration,
                                           Engine::RotateMode mode = Engine::RotateMode::Shortest);
    static Ref<Engine::Tween> TweenRotateY(const Ref<Engine::Transform>& target, float endValue, float duration,
                                           Engine::RotateMode mode = Engine::RotateMode::Shortest);
    static Ref<Engine::Tween> TweenRotateZ(const Ref<Engine::Transform>& target, float endValue, float duration,
                                           Engine::RotateMode mode = Engine::RotateMode::Shortest);
    /// The same in the parent's space.
    static Ref<Engine::Tween> TweenLocalRotateX(const Ref<Engine::Transform>& target, float endValue, float duration,
                                                Engine::RotateMode mode = Engine::RotateMode::Shortest);
    static Ref<Engine::Tween> TweenLocalRotateY(const Ref<Engine::Transform>& target, float endValue, float duration,
                                                Engine::RotateMode mode = Engine::RotateMode::Shortest);
    static Ref<Engine::Tween> TweenLocalRotateZ(const Ref<Engine::Transform>& target, float endValue, float duration,
                                                Engine::RotateMode mode = Engine::RotateMode::Shortest);

    /// Switches the object after `duration`, unless the tween is killed first or the object is gone by then. The tween
    /// has no target.
    EXTENDS(SceneObject)
    static Ref<Engine::Tween> TweenSetActive(const Ref<Engine::SceneObject>& target, bool value, float duration);
    /// Kills the tweens whose target is the object itself, completing each first when asked, and answers how many.
    EXTENDS(SceneObject) static int KillTweens(const Ref<Engine::SceneObject>& target, bool complete = false);
};
