#pragma once

// Small components with which backdrops and scenes keep something moving.

#include "engine/base/Curve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

/// Slowly orbits the MMOCamera on its object, turning the pitch round short of its limits.
class MMOCameraRotate : public Engine::Behaviour {
public:
    /// The input of a frame is the speed times the curve's value at the frame time: x for the yaw, y for the pitch.
    STORED Engine::Curve m_XCurve = Engine::Curve::EaseInOut(0, 0, 3, 40);
    STORED Engine::Curve m_YCurve = Engine::Curve::EaseInOut(0, 0, 3, 40);
    STORED float m_XSpeed = 0;
    STORED float m_YSpeed = 10;

private:
    void OnUpdate() override;
};

/// Moves `obj` round `Point` in the local x-y plane, and destroys it along with itself.
class XRotationMove : public Engine::Behaviour {
public:
    enum class motiontype { None = 1, HalfEllipse, Ellipse, Circle };

    STORED Ref<Engine::SceneObject> obj;
    STORED Ref<Engine::SceneObject> Point;
    STORED float Circular_R = 0;
    STORED float Ellipse_a = 0;
    STORED float Ellipse_b = 0;
    /// A speed of 1 is 57.3 radians per second.
    STORED float speed = 0.05f;
    STORED motiontype motiontype_m = motiontype::None;

private:
    void OnUpdate() override;
    void OnDestroy() override;

    float angle = 0;
    bool isturn = false;
};

/// Gives its object the yaw of the main camera, plus `offsetY` degrees.
class FollowCamRotate : public Engine::Behaviour {
public:
    STORED float offsetY = 0;

private:
    void OnUpdate() override;

    Ref<Engine::Transform> target;
};

/// Spins its object by the Euler angles `axis` times `rate` each second, in its own space.
class GameObjRotate : public Engine::Behaviour {
public:
    STORED Engine::Vector3 axis;
    STORED float rate = 0;

private:
    void OnUpdate() override;
};
