#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/ui/events/Handlers.h"

namespace XGUI {

/// Turns a transform by drags on its object: about its up axis, or like a head. Angles are degrees.
class XTouchRotTarget : public Engine::Behaviour, public Engine::DragHandler {
public:
    STORED Ref<Engine::Transform> target;
    /// The seconds that a turn takes; for a head also the degrees per pixel.
    STORED float time = 1;
    /// The degrees per pixel; for a head, how much of the way it follows in a second.
    STORED float speed = 1;
    STORED Engine::Ease ease = Engine::Ease::OutExpo;

    STORED bool isHeadRotate = false;
    /// The limits of a head's pitch.
    STORED float UpBound = 10;
    STORED float DownBound = -10;

    /// How far the yaw may go to either side. A `limitRight` of 0 leaves that side free.
    STORED bool limitRotate = false;
    STORED float limitLeft = 0;
    STORED float limitRight = 0;

    /// Kept for the scripts.
    STORED float boundleft = 0;
    STORED float boundright = 0;

    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    /// Also turns the target back to zero.
    void StopRotation();
    /// For a head: saves speed, ease and time, and takes these. Otherwise it puts the saved ones back.
    void SetHeadRotate(float pUp, float pDown, float pTimes, float pSpeed);

private:
    void TurnBody(Engine::Vector2 delta);
    void TurnHead(Engine::Vector2 delta);
    void LimitYaw();

    Engine::Vector3 headRotate;
    Engine::Ease oldEase{};
    float oldSpeed = 0;
    float oldTime = 0;
};

} // namespace XGUI
