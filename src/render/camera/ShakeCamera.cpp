/*
 * Moves a transform about its resting place for a set time. ShakeScreen and ShakeScreenByCurve
 * store their settings and start through Begin, which records the position that the offsets are
 * added to. From then on LateUpdate works out each frame's position from the direction or the
 * curve, and MoveTo applies it, runs the clock and ends the shake.
 */
#include "render/camera/ShakeCamera.h"

#include "engine/scene/Time.h"
#include "motion/CurveMotionData.h"

using namespace Engine;

Ref<Transform> ShakeCamera::GetTransform() {
    if (!mCamerTrans) mCamerTrans = transform();
    return mCamerTrans;
}

void ShakeCamera::ShakeScreen(int stype, float period, float shakeTime, float maxWave, float minWave, float offPeriod,
                              bool /*breset*/, Callback<void()> finish, bool bRest) {
    if (mIsShake) return;
    mPeriod = period;
    mShakeTime = shakeTime;
    mMaxWave = maxWave;
    mMinWave = minWave;
    mOffPeriod = offPeriod;
    mbRest = bRest;
    const Vector3 ahead = GetTransform()->forward();
    switch (ShakeOrient(stype)) {
    case ShakeOrient::horizontal: mShakeDir = Vector3::Cross(Vector3::up(), ahead).normalized(); break;
    case ShakeOrient::vertical: mShakeDir = Vector3::up(); break;
    case ShakeOrient::forward: mShakeDir = ahead; break;
    default: break;
    }
    Begin(ShakeOrient(stype), std::move(finish));
}

void ShakeCamera::ShakeScreenByCurve(int curveId, float shakeTime, Callback<void()> finish) {
    mShakeTime = shakeTime;
    if (mIsShake) return;
    m_MotionData = CurveMotionUlitity::GetSportData(curveId);
    Begin(ShakeOrient::curve, std::move(finish));
}

void ShakeCamera::Begin(ShakeOrient orient, Callback<void()> finish) {
    mShakeOrient = orient;
    OnFinish = std::move(finish);
    mDefaultPos = transform()->localPosition();
    mIsShake = true;
}

void ShakeCamera::StopShaking() {
    OnFinish = nullptr;
    mIsShake = false;
    mCurTime = 0;
}

void ShakeCamera::LateUpdate() {
    if (mIsShake) mShakeOrient == ShakeOrient::curve ? ShakeCameraByCuvre() : ShakeCameraByDir();
}

float ShakeCamera::Progress() const {
    // A time of 0 or less counts as progress 0, which avoids a division by zero; MoveTo ends such
    // a shake as soon as its clock passes that time.
    return mShakeTime > 0 ? mCurTime / mShakeTime : 0;
}

void ShakeCamera::ShakeCameraByDir() {
    const float progress = Progress();
    // With a period of 2, no offset and waves from 5 to 1, a quarter of the way through gives 4
    // times 1, so 4; three quarters give 2 times -1, so -2.
    const float amplitude =
        Math::LerpUnclamped(mMaxWave, mMinWave, progress) * std::sin((progress * mPeriod + mOffPeriod) * Math::kPi);
    Vector3 rest = mDefaultPos;
    if (mShakeOrient == ShakeOrient::vertical) {
        // The other two axes are left to whoever else moves the camera.
        rest = GetTransform()->localPosition();
        rest.y = mDefaultPos.y;
    }
    MoveTo(rest + mShakeDir * amplitude);
}

void ShakeCamera::ShakeCameraByCuvre() {
    MoveTo(mDefaultPos +
           (m_MotionData ? CurveMotionUlitity::GetMotionPos3DCurve(*m_MotionData, Progress()) : Vector3()));
}

void ShakeCamera::MoveTo(const Vector3& position) {
    // The position was worked out before this step, so the first frame shows progress 0. Once the
    // time is up, the position passed in is dropped.
    mCurTime += Time::deltaTime();
    if (mCurTime <= mShakeTime) return GetTransform()->set_localPosition(position);

    GetTransform()->set_localPosition(mbRest ? Vector3() : mDefaultPos);
    // Taken first, since the callback may start the next shake.
    const Callback<void()> finish = OnFinish;
    // Clears mIsShake before the callback runs, or a ShakeScreen call from inside it would be
    // ignored.
    StopShaking();
    finish();
}
