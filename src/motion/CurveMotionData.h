#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"

/// The curves of a motion, for callers that move an object themselves. The fields mean what CurveMotion's do.
class CurveMotionData : public Engine::Counted {
public:
    Engine::Vector3 startPos;
    Engine::Vector3 targetPos;
    bool useCurveScale = false;
    Engine::Curve curveForward, curveRight, curveUp;
    Engine::Curve curveScaleX, curveScaleY, curveScaleZ;
    Engine::Curve curve3DPosX, curve3DPosY, curve3DPosZ;
    Engine::Vector3 mirror = Engine::Vector3::one();
};

/// Evaluates motion curves without a component.
class CurveMotionUlitity {
public:
    /// None, and an error in the log, without the library or the entry.
    static Ref<CurveMotionData> GetSportData(int curveId);
    static Engine::Vector3 GetMotionPos(const CurveMotionData& curveMotionData, float progress);
    /// Never stretched; zero unless all three path curves have keys.
    static Engine::Vector3 GetMotionPos3DCurve(const CurveMotionData& curveMotionData, float progress);
};
