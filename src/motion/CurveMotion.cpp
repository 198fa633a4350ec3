/*
 * Moves and turns an object along curves by a progress that is worked out from elapsed time. Play
 * fixes the start, the target and the duration, and then UpdateInternal runs once per frame, or
 * whenever SimulationUpdate is called in that mode. Each step samples the curves and hands
 * position and rotation to the event handlers if there are any, otherwise to the transform. The
 * curves must be set, as by SetSportData, before a step can follow them.
 */
#include "motion/CurveMotion.h"

#include "engine/scene/Time.h"
#include "motion/CurvePaths.h"

using namespace Engine;

void CurveMotion::SetSportData(int curveId) {
    if (const Ref<SportLibrary::SportCurve> curves = CurvePaths::Find(curveId)) TakeCurves(*curves);
}

void CurveMotion::TakeCurves(const SportLibrary::SportCurve& curves) {
    CurvePaths::Take(curves, *this);
    curveRotateX = curves.curveRotateX;
    curveRotateY = curves.curveRotateY;
    curveRotateZ = curves.curveRotateZ;
}

void CurveMotion::Play() {
    if (minMotionDistance != 0 || maxMotionDistance != 0) {
        // This measures from the startPos stored before this call, since the present position is
        // taken only further down. A refusal leaves all state as it was.
        const float distance = Vector3::Distance(startPos, targetPos);
        if (distance < minMotionDistance || distance > maxMotionDistance) return;
    }
    currentTime = 0;
    isMotioning = true;
    startPos = transform()->localPosition();
    if (enableRotate) targetPos = startPos;
    // The duration needs the final startPos and targetPos, so it comes after both. With a speed of
    // 0 or less, totalTime stays as the caller set it.
    if (speed > 0) ReCalcTime();
    UpdateInternal(0);
}

void CurveMotion::ReCalcTime() {
    totalTime = Vector3::Distance(targetPos, startPos) / speed;
}

void CurveMotion::Resert() {
    speed = minMotionDistance = maxMotionDistance = 0;
    enableRotate = false;
    // A newly made entry replaces all the curves with its defaults.
    TakeCurves(*New<SportLibrary::SportCurve>());
}

void CurveMotion::SimulationUpdate() {
    // The step adds no time, because the caller has already set currentTime.
    if (updateMode == UpdateMode::Simulation) UpdateInternal(0);
}

void CurveMotion::OnUpdate() {
    if (updateMode == UpdateMode::Update && isMotioning) UpdateInternal(Time::deltaTime());
}

void CurveMotion::OnDisable() {
    if (isResetPosWhenDisable) transform()->set_localPosition(startPos);
}

void CurveMotion::UpdateInternal(float deltaTime) {
    // A position handler may destroy this object, so the reference is tested after
    // SetTransformValue and before the transform is used again.
    const Ref<CurveMotion> self(this);
    currentTime += deltaTime;
    // Swapping the ends runs the curves backwards: with a totalTime of 4, second 1 gives 0.25
    // forwards and 0.75 with isBack.
    const float progress =
        isBack ? Math::InverseLerp(totalTime, 0, currentTime) : Math::InverseLerp(0, totalTime, currentTime);
    if (curveType == CurveType::D3) {
        Vector3 position, scale;
        GetMotionPos3DCurve(progress, position, scale);
        SetTransformValue(position);
        if (self) transform()->set_localScale(scale);
    } else if (curveType == CurveType::Normal) {
        SetTransformValue(GetMotionPos(progress));
    }
    if (self && enableRotate) SetTransformRotate(GetRotateByCurve(progress));
    if (currentTime >= totalTime) isMotioning = false;
}

Vector3 CurveMotion::GetMotionPos(float v) const {
    return CurvePaths::AlongLine(*this, target ? target->position() : targetPos, v);
}

void CurveMotion::GetMotionPos3DCurve(float v, Vector3& resultPos, Vector3& resultScale) const {
    resultPos = Vector3();
    resultScale = Vector3::one();
    const auto point = CurvePaths::Sample(curve3DPosX, curve3DPosY, curve3DPosZ, v);
    // Without a point the results stay at position zero and scale one.
    if (!point) return;
    resultScale = CurvePaths::Sample(curveScaleX, curveScaleY, curveScaleZ, v).value_or(Vector3::one());
    resultPos = CurvePaths::Place(*this, useCurveScale ? Stretched(*point) : *point);
}

Vector3 CurveMotion::Stretched(Vector3 point) const {
    // back() needs a key in each curve; the only caller gets here after Sample has given a point
    // from the same three.
    const Vector3 end(curve3DPosX.keys.back().value, curve3DPosY.keys.back().value, curve3DPosZ.keys.back().value);
    // For a path that ends at (0, 0, 10), a distance of 5 gives 0.5 and turns the point (2, 4, 10)
    // into (1, 2, 5). A distance of 20 gives 2 and stretches only z, to (2, 4, 20).
    const float factor = Vector3::Distance(targetPos, startPos) / end.magnitude();
    // A closed path has no length to compare with.
    if (!std::isfinite(factor)) return point;
    // A short way shrinks the whole path, but a long one does not make it higher or wider.
    return factor < 1 ? point * factor : Vector3(point.x, point.y, point.z * factor);
}

Vector3 CurveMotion::GetRotateByCurve(float v) const {
    return CurvePaths::Sample(curveRotateX, curveRotateY, curveRotateZ, v).value_or(Vector3());
}

void CurveMotion::SetTransformValue(Vector3 pos) {
    if (onPositionSet)
        onPositionSet(pos);
    else
        transform()->set_localPosition(pos);
}

void CurveMotion::SetTransformRotate(Vector3 rotate) {
    if (onRotateSet)
        onRotateSet(rotate);
    else
        transform()->set_localEulerAngles(rotate);
}
