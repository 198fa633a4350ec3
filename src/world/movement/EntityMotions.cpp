/*
 * Drives scripted motions by one of two means, a tween or a CurveMotion component, which both hand
 * their positions to Motion_OnTweenSet. Starting a motion first stops whichever ran before. The
 * motioning flag is raised at the start, and Motion_Update then recomputes it from the curve
 * alone. Motion_Release stops everything, then unbinds and disables the curve component.
 */
#include "world/movement/EntityMotions.h"

#include "engine/tween/Tweens.h"
#include "motion/CurveMotion.h"
#include "motion/CurvePaths.h"
#include "world/movement/BigWorldUtility.h"

using namespace Engine;

namespace BigWorld {

Ref<CurveMotion> EntityMotions::curveMotion() {
    if (!m_CurveMotion) {
        m_CurveMotion = m_Entity.sceneObject()->GetOrAddComponent<CurveMotion>();
        m_CurveMotion->onPositionSet = Callback<void(Vector3)>(&m_Entity, this, &EntityMotions::Motion_OnTweenSet);
    }
    return m_CurveMotion;
}

void EntityMotions::StopAllMotion() {
    if (m_CurveMotion) {
        m_CurveMotion->Resert();
        // Left running without its curves, it would put the entity at the origin.
        m_CurveMotion->isMotioning = false;
    }
    // The member is emptied before Kill, so code that Kill may run no longer finds the old tween
    // here.
    if (const Ref<Tween> tween = std::exchange(m_Tweener, nullptr)) tween->Kill();
}

void EntityMotions::Motion_TweenPosition(float x, float y, float z, float duration, bool isGround, int ease,
                                         float delay) {
    m_IsGround = isGround;
    StopAllMotion();
    m_IsMotioning = true;
    m_Tweener = Tweens::Vector3Value({&m_Entity, this, &EntityMotions::TweenStart},
                                     {&m_Entity, this, &EntityMotions::Motion_OnTweenSet}, {x, y, z}, duration);
    m_Tweener->SetEase(Ease(ease))->SetTarget(m_Entity.transform());
    m_Tweener->OnComplete({&m_Entity, this, &EntityMotions::OnTweenComplete});
    if (delay > 0) m_Tweener->SetDelay(delay);
}

void EntityMotions::OnTweenComplete() {
    m_IsMotioning = false;
    m_Tweener = nullptr;
}

void EntityMotions::Motion_CurvePosition(float x, float y, float z, float duration, int curveId, bool isGround,
                                         bool useCurveScale, int curveType, float mirror) {
    // The accessor creates the component, which PlayCurve then uses without a null check.
    curveMotion()->targetPos = {x, y, z};
    // The target of an earlier motion would be preferred to the point.
    m_CurveMotion->target = nullptr;
    PlayCurve(duration, curveId, isGround, useCurveScale, curveType, mirror);
}

void EntityMotions::Motion_Curve_FollowTarget(const Ref<Transform>& target, float duration, int curveId, bool isGround,
                                              bool useCurveScale, int curveType, float mirror) {
    curveMotion()->target = target;
    PlayCurve(duration, curveId, isGround, useCurveScale, curveType, mirror);
}

void EntityMotions::PlayCurve(float duration, int curveId, bool isGround, bool useCurveScale, int curveType,
                              float mirror) {
    m_IsGround = isGround;
    StopAllMotion();
    // The check follows the stop, so an unknown id still ends the earlier motion.
    if (!CurvePaths::Find(curveId)) return;
    m_IsMotioning = true;
    const Ref<CurveMotion> motion = m_CurveMotion;
    motion->totalTime = duration;
    motion->useCurveScale = useCurveScale;
    motion->curveType = CurveMotion::CurveType(curveType);
    motion->mirror = {mirror, mirror, mirror};
    motion->SetSportData(curveId);
    motion->Play();
    motion->set_enabled(true);
}

void EntityMotions::Motion_OnTweenSet(Vector3 pos) {
    // The floor is sought from the entity's present height, and the result replaces the motion's
    // own height: with the entity at 5, a motion value of 9 and a floor at 4.8, it lands at 4.8.
    // Without a floor the position is dropped and the motion stops.
    if (m_IsGround && !BigWorldUtility::GetFloorHeightEx(pos.x, position().y, pos.z, pos.y, m_State.groundNormal))
        return StopAllMotion();
    body().set_localPosition(pos);
}

void EntityMotions::Motion_Update() {
    m_IsMotioning = m_CurveMotion && m_CurveMotion->isMotioning;
}

void EntityMotions::Motion_Release() {
    m_IsMotioning = false;
    StopAllMotion();
    // A later curveMotion call fetches the component afresh and binds the callback again.
    if (const Ref<CurveMotion> motion = std::exchange(m_CurveMotion, nullptr)) {
        motion->onPositionSet.Clear();
        motion->set_enabled(false);
    }
}

} // namespace BigWorld
