#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class CurveMotionData;

/// Shakes a local position, as a fading sine along one direction or along a library curve. While one shake runs,
/// others are ignored.
class ShakeCamera : public Engine::Behaviour {
public:
    enum class ShakeOrient { horizontal = 1, vertical, forward, curve };

    /// The number of half-waves in the whole shake, and the number by which it starts ahead.
    STORED float mPeriod = 2;
    STORED float mOffPeriod = 0;
    STORED ShakeOrient mShakeOrient = ShakeOrient::horizontal;
    STORED float mShakeTime = 10;
    /// The amplitude at the start and at the end.
    STORED float mMaxWave = 5;
    STORED float mMinWave = 1;
    STORED bool mIsShake = false;
    /// The component's own local position when the shake began.
    STORED Engine::Vector3 mDefaultPos;
    STORED Engine::Vector3 mShakeDir;
    /// What is shaken; without one, the component's own transform.
    STORED Ref<Engine::Transform> mCamerTrans;

    Ref<Engine::Transform> GetTransform();

    /// `stype` is a ShakeOrient. With `bRest` the shake ends at the local origin, otherwise where it began.
    void ShakeScreen(int stype, float period, float shakeTime, float maxWave, float minWave, float offPeriod = 0,
                     bool breset = false, Engine::Callback<void()> finish = nullptr, bool bRest = true);
    /// Ends as the last ShakeScreen did. With an unknown curve nothing moves until the time is up.
    void ShakeScreenByCurve(int curveId, float shakeTime, Engine::Callback<void()> finish = nullptr);
    /// Leaves the position as it is, and does not call back.
    void StopShaking();

    /// One frame of the running shake, and one of each kind.
    void LateUpdate();
    void ShakeCameraByDir();
    void ShakeCameraByCuvre();
    void OnDisable() override { StopShaking(); }

private:
    void OnLateUpdate() override { LateUpdate(); }

    void Begin(ShakeOrient orient, Engine::Callback<void()> finish);
    float Progress() const;
    void MoveTo(const Engine::Vector3& position);

    float mCurTime = 0;
    bool mbRest = true;
    Engine::Callback<void()> OnFinish;
    Ref<CurveMotionData> m_MotionData;
};
