#pragma once

// The arithmetic that CurveMotion and CurveMotionUlitity share. `curves` is either's set of curves, with its mirror.

#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"
#include "motion/SportLibrary.h"

#include <optional>

namespace CurvePaths {

/// The curves of a library entry; none, and an error in the log, without the library or the entry.
Ref<SportLibrary::SportCurve> Find(int curveId);

/// None unless all three curves have keys.
std::optional<Engine::Vector3> Sample(const Engine::Curve& x, const Engine::Curve& y, const Engine::Curve& z,
                                      float progress);

/// Copies all but the rotation curves.
template <class Curves> void Take(const SportLibrary::SportCurve& source, Curves& curves) {
    curves.curveForward = source.curveFoward;
    curves.curveRight = source.curveRight;
    curves.curveUp = source.curveUp;
    curves.curveScaleX = source.curveScaleX;
    curves.curveScaleY = source.curveScaleY;
    curves.curveScaleZ = source.curveScaleZ;
    curves.curve3DPosX = source.curve3DPosX;
    curves.curve3DPosY = source.curve3DPosY;
    curves.curve3DPosZ = source.curve3DPosZ;
}

/// All that AlongLine reads, for callers that keep their curves in another shape.
struct HOST_ONLY Line {
    const Engine::Curve &curveForward, &curveRight, &curveUp;
    Engine::Vector3 startPos;
    Engine::Vector3 mirror = Engine::Vector3::one();
};

/// A point on the line from the start to `target`, moved sideways and upwards.
template <class Curves> Engine::Vector3 AlongLine(const Curves& curves, const Engine::Vector3& target, float progress) {
    using Engine::Vector3;
    Vector3 point;
    if (curves.curveForward.length() > 0)
        point = Vector3::LerpUnclamped(curves.startPos, target, curves.curveForward.Evaluate(progress));
    const auto heading = Engine::Quaternion::LookRotation((target - curves.startPos).normalized());
    point += heading * Vector3::Scale(Vector3::right(), curves.mirror) * curves.curveRight.Evaluate(progress);
    return point + Vector3::Scale(Vector3::up(), curves.mirror) * curves.curveUp.Evaluate(progress);
}

/// Mirrors a point of a 3-D path, and places it in the frame that looks from the start to the target.
template <class Curves> Engine::Vector3 Place(const Curves& curves, const Engine::Vector3& point) {
    return Engine::Matrix4x4::LookAt(curves.startPos, curves.targetPos, Engine::Vector3::up())
        .MultiplyPoint3x4(Engine::Vector3::Scale(point, curves.mirror));
}

} // namespace CurvePaths
