#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace XGUI {

/// Fades the canvas group of its object from x to y of `alphaTween`, once or in loops, without any script. The group
/// is added when the object has none, and takes the three switches below.
class XAlphaFade : public Engine::Behaviour {
public:
    STORED Engine::Vector2 alphaTween = {1, 1};
    STORED float duration = 1;
    STORED float delay = 0;
    STORED Engine::LoopType loopType = Engine::LoopType::Yoyo;
    /// 0 plays once; a negative count loops for ever.
    STORED int loopTimes = 0;
    STORED bool playAutomatically = false;
    STORED bool interactable = false;
    STORED bool blocksRaycasts = false;
    STORED bool ignoreParentGroups = false;
    /// Runs when the next fade completes, and is then cleared.
    Engine::Callback<void()> onCompleteOnceCall;

    /// From x, after `delay`. Nothing without a canvas group.
    void Play();
    /// Cancels a waiting start, puts the opacity at x and stops the fade.
    void ResetEx();
    /// Fades now, from the present opacity.
    void Playy();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFaded();

    Ref<Engine::CanvasGroup> m_CanvasGroup;
};

} // namespace XGUI
