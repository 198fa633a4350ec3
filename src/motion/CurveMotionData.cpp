/*
 * Works out positions on library curves for callers that keep their own time, as nothing here
 * advances a motion or moves an object. GetSportData fills a record with the curves, and the
 * position functions evaluate it at a given progress.
 */
#include "motion/CurveMotionData.h"

#include "motion/CurvePaths.h"

using namespace Engine;

Ref<CurveMotionData> CurveMotionUlitity::GetSportData(int curveId) {
    const Ref<SportLibrary::SportCurve> curves = CurvePaths::Find(curveId);
    if (!curves) return nullptr;
    const auto data = New<CurveMotionData>();
    CurvePaths::Take(*curves, *data);
    return data;
}

Vector3 CurveMotionUlitity::GetMotionPos(const CurveMotionData& data, float progress) {
    return CurvePaths::AlongLine(data, data.targetPos, progress);
}

Vector3 CurveMotionUlitity::GetMotionPos3DCurve(const CurveMotionData& data, float progress) {
    const auto point = CurvePaths::Sample(data.curve3DPosX, data.curve3DPosY, data.curve3DPosZ, progress);
    return point ? CurvePaths::Place(data, *point) : Vector3();
}
