/*
 * Moves a follow effect's holder from a start point to a target point along library curves, and
 * ends the effect on arrival. SetFollowTarget fixes both ends of the flight. After that each
 * update adds to the flown time, turns the sum into a progress and places the holder on the
 * curves. A target of zero counts as no target, and then the holder drifts or the effect ends.
 */
#include "scene/effects/EffectFlight.h"

#include "core/XLogger.h"
#include "motion/CurvePaths.h"
#include "scene/effects/EffectLocation.h"
#include "scene/effects/PEffect.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr float kArrivalDistance = 0.1f;

} // namespace

void EffectFlight::SetSportData(int curveId) {
    const Ref<SportLibrary> library = SportLibrary::GetCurvelibrary();
    if (!library) return XLogger::ERROR_Format("PEffect.PlaySport 曲线运动库不存在！ curveId={0}", curveId);
    const Ref<SportLibrary::SportCurveObject> entry = library->GetCurve(curveId);
    if (!entry) return XLogger::ERROR_Format("PEffect.PlaySport 曲线数据不存在！ curveId={0}", curveId);
    m_Curves = entry->sportCurve;
}

// The ordinary placement has to run before the start is read, otherwise the flight would begin
// where the holder stood at its last placement.
void EffectFlight::SetFollowTarget(Vector3 targetPos) {
    m_FollowPos = targetPos;
    m_Effect.location().Location_Update_Position();
    m_StartPos = m_Effect.transform()->position();
}

void EffectFlight::Following_Update(float deltaTime) {
    m_TimeFlown += deltaTime;
    // With a total of 2 seconds and 0.5 flown, the progress is 0.25.
    Following_Update_Position(Math::InverseLerp(0, m_TotalTime, m_TimeFlown));
}

void EffectFlight::Following_Update_Position(float time) {
    Transform& holder = *m_Effect.transform();
    if (m_FollowPos != Vector3::zero()) {
        // The position goes first because AnglesTowards and the arrival check both read it back
        // from the holder. Arrival is judged by distance, not by progress.
        holder.set_position(MotionPosition(time));
        holder.set_localEulerAngles(AnglesTowards(m_FollowPos));
        if (Vector3::Distance(holder.position(), m_FollowPos) < kArrivalDistance) m_Effect.End();
    } else if (m_IsHideWhenNoTarget) {
        m_Effect.End();
    } else {
        holder.set_position(holder.position() + m_MoveDir);
    }
}

Vector3 EffectFlight::MotionPosition(float progress) const {
    if (!m_Curves) return Vector3::zero();
    const CurvePaths::Line line{m_Curves->curveFoward, m_Curves->curveRight, m_Curves->curveUp, m_StartPos};
    return CurvePaths::AlongLine(line, m_FollowPos, progress);
}

Vector3 EffectFlight::AnglesTowards(const Vector3& point) const {
    return Quaternion::LookRotation((point - m_Effect.transform()->position()).normalized()).eulerAngles();
}

void EffectFlight::GetTargetEulerAngles(float tx, float ty, float tz, float& x, float& y, float& z) const {
    const Vector3 angles = AnglesTowards({tx, ty, tz});
    x = angles.x;
    y = angles.y;
    z = angles.z;
}

void EffectFlight::Following_ReleaseCache() {
    m_TimeFlown = 0;
    m_StartPos = m_FollowPos = Vector3::zero();
    m_IsHideWhenNoTarget = false;
}

} // namespace BigWorld
