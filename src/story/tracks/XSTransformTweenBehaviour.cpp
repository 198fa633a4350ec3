/*
 * Turns the time within a clip into tween progress along a curve from 0 to 1. OnGraphStart has to
 * run before Progress, as it sets the inverse duration and picks the curve.
 */
#include "story/tracks/XSTransformTweenBehaviour.h"

#include "engine/base/Error.h"
#include "engine/timeline/Playable.h"

using namespace Engine;

namespace {

constexpr float kQuarter = XSTransformTweenBehaviour::k_RightAngleInRads;

Curve Ramp(float startSlopeIn, float startSlopeOut, float endSlopeIn, float endSlopeOut) {
    return Curve({Keyframe(0, 0, startSlopeIn, startSlopeOut), Keyframe(1, 1, endSlopeIn, endSlopeOut)});
}

} // namespace

XSTransformTweenBehaviour::XSTransformTweenBehaviour()
    : m_LinearCurve(Ramp(1, 1, 1, 1)), m_DecelerationCurve(Ramp(-kQuarter, kQuarter, 0, 0)),
      m_HarmonicCurve(Ramp(0, 0, 0, 0)) {}

float XSTransformTweenBehaviour::Progress(double localTime) const {
    // With a duration of 4, inverseDuration is 0.25, so local time 1 reads the curve at 0.25; the
    // linear curve gives 0.25 there.
    return currentCurve.Evaluate(static_cast<float>(localTime) * inverseDuration);
}

void XSTransformTweenBehaviour::OnGraphStart(Playable& playable) {
    const double duration = playable.GetDuration();
    if (duration == 0) Fail("Transform tween clip has zero duration.");
    inverseDuration = static_cast<float>(1 / duration);
    // Rebuilt at each graph start, so changed speeds count from the next one. Speeds 1 and 0 give
    // the same keys as the deceleration curve.
    m_CustomCurve = Ramp(-kQuarter * customStartingSpeed, kQuarter * customStartingSpeed, kQuarter * customEndingSpeed,
                         kQuarter * customEndingSpeed);
    switch (tweenType) {
    case Deceleration: currentCurve = m_DecelerationCurve; break;
    case Harmonic: currentCurve = m_HarmonicCurve; break;
    case Custom: currentCurve = m_CustomCurve; break;
    case Linear:
    default: currentCurve = m_LinearCurve; break;
    }
    if (startLocation) {
        startingPosition = startLocation->position();
        startingRotation = startLocation->rotation();
    }
}
