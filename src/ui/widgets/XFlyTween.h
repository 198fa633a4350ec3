#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>

namespace XGUI {

/// Flies every direct child of its object, one after another, from the origin plus its own offset to a destination,
/// wobbling as it goes, and hides it on landing.
class XFlyTween : public Engine::Behaviour {
public:
    /// Its local position is where the children land.
    STORED Ref<Engine::Transform> point;
    /// Its local position plus a child's offset is where that child starts.
    STORED Ref<Engine::Transform> origin;
    /// Half the period of the wobble.
    STORED float rotateduration = 0.2f;
    /// World Euler angles that every child starts at.
    STORED Engine::Vector3 rotateStartVecter;
    /// The z angle that the wobble swings to.
    STORED float rotateEndVecter = 30;
    STORED float moveduration = 0.2f;
    STORED float delayinterval = 0.15f;
    /// Entry k - 1 is the offset of child k.
    STORED std::vector<Engine::Vector3> offsetList;

    /// Gathers the direct children anew.
    void getTweenTrans();
    /// Child k leaves after k times `delayinterval`; `action` runs once for each child that lands.
    void PlayFlyAnim(Engine::Callback<void()> action = nullptr);

protected:
    void OnDestroy() override;

private:
    std::optional<std::vector<Ref<Engine::Transform>>> tweenTranss;
};

} // namespace XGUI
