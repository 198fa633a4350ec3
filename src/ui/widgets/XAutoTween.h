#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace XGUI {

/// Makes every direct child of its object hop up and back in a wave, one after another, and repeats the wave after a
/// pause of real time. The hops follow game time.
class XAutoTween : public Engine::Behaviour {
public:
    /// Not used.
    STORED float minPercentage = 0.5f;
    /// The height of a hop, in local units.
    STORED float maxPercentage = 0.65f;
    /// The way up; the way down takes as long.
    STORED float duration = 0.24f;
    /// Between one child's hop and the next.
    STORED float delayduration = 0.22f;
    /// Added per child to the pause before the wave repeats.
    STORED float callLerp = 0;

    /// Gathers the direct children anew, and sets the pause between waves from their number.
    void getTweenTrans();
    /// Starts a wave from rest; an earlier wave's pending repeat is cancelled.
    void PlayAutoAnim();
    /// Ends the wave, with the children at rest, and runs no further one.
    void StopPlay();

protected:
    void OnDestroy() override;

private:
    void CancelRepeat();

    float callduration = 0;
    Ref<Engine::Tween> callTween;
    std::optional<std::vector<Ref<Engine::Transform>>> tweenTranss;
};

} // namespace XGUI
