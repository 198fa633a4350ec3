#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableBehaviour.h"

/// One tween clip's settings and start pose for a graph build: it moves the bound object from its start pose to the
/// end transform along an easing curve over the clip.
class XSTransformTweenBehaviour : public Engine::PlayableBehaviour {
public:
    enum TweenType { Linear = 0, Deceleration = 1, Harmonic = 2, Custom = 3 };

    static constexpr float k_RightAngleInRads = 1.5707964f;

    XSTransformTweenBehaviour();

    Ref<Engine::Transform> startLocation;
    Ref<Engine::Transform> endLocation;
    STORED bool tweenPosition = true;
    STORED bool tweenRotation = true;
    STORED TweenType tweenType = Linear;
    /// The Custom curve's slopes at its ends, in right angles.
    STORED float customStartingSpeed = 0;
    STORED float customEndingSpeed = 0;
    /// 1 / the clip's seconds.
    float inverseDuration = 0;
    /// World space; taken from `startLocation` at graph start, or else from the object when the clip first plays.
    Engine::Vector3 startingPosition;
    Engine::Quaternion startingRotation;
    /// Whether the start pose has been taken from the object.
    bool hasStartFromObject = false;
    /// Progress 0..1 over normalised time 0..1.
    Engine::Curve currentCurve;
    Engine::Curve m_LinearCurve, m_DecelerationCurve, m_HarmonicCurve, m_CustomCurve;

    /// Progress at the clip's local time in seconds.
    float Progress(double localTime) const;

protected:
    void OnGraphStart(Engine::Playable& playable) override;
};
