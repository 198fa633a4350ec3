#pragma once

#include "engine/base/Vector3.h"
#include "motion/SportLibrary.h"

namespace BigWorld {

class PEffect;

/// The placement of a follow effect: the holder flies along library curves to a point, and the effect ends there.
class EffectFlight {
public:
    HOST_ONLY explicit EffectFlight(PEffect& effect) : m_Effect(effect) {}
    EffectFlight(const EffectFlight&) = delete;

    /// The seconds of the whole flight. With 0 it never leaves its start.
    float totalTime() const { return m_TotalTime; }
    void SetFollowingMoveTime(float time) { m_TotalTime = time; }
    /// An id that the library lacks is logged and changes nothing.
    void SetSportData(int curveId);
    /// The flight starts from the holder's ordinary placement. The origin means that there is no point.
    void SetFollowTarget(Engine::Vector3 targetPos);
    /// Without a point the holder moves by this much in each frame, however long, or else the effect ends at once.
    void SetFollowingMoveDirWhenNoTarget(float x, float y, float z) { m_MoveDir = {x, y, z}; }
    void SetIsHideWhenNoTarget(bool sign) { m_IsHideWhenNoTarget = sign; }

    /// `time` is the progress, from 0 to 1.
    void Following_Update_Position(float time);
    /// The angles at which the holder would look at that point; 0 when it stands there.
    void GetTargetEulerAngles(float tx, float ty, float tz, OUT float& x, OUT float& y, OUT float& z) const;
    /// The curves, the total time and the move without a point stay.
    void Following_ReleaseCache();
    void Following_Release() {}

    HOST_ONLY void Following_Update(float deltaTime);

private:
    Engine::Vector3 MotionPosition(float progress) const;
    Engine::Vector3 AnglesTowards(const Engine::Vector3& point) const;

    PEffect& m_Effect;
    Ref<SportLibrary::SportCurve> m_Curves;
    float m_TotalTime = 0;
    float m_TimeFlown = 0;
    Engine::Vector3 m_StartPos;
    Engine::Vector3 m_FollowPos;
    Engine::Vector3 m_MoveDir;
    bool m_IsHideWhenNoTarget = false;
};

} // namespace BigWorld
