#pragma once

#include "world/movement/MoverPart.h"

class CurveMotion;

namespace Engine {
class Tween;
}

namespace BigWorld {

/// Moves an entity as a script dictates, by a tween or along a library curve: a dash, a knock-back. A curve suspends
/// the entity's own movement while it plays; a tween only for one frame. With `isGround` the entity keeps to the
/// ground, and stops where that ends.
class EntityMotions : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// Made on first use.
    PROPERTY Ref<CurveMotion> curveMotion();
    const Ref<Engine::Tween>& tweener() const { return m_Tweener; }
    bool isMotioning() const { return m_IsMotioning; }
    PROPERTY bool Motion_isGround() const { return m_IsGround; }

    void Motion_TweenPosition(float x, float y, float z, float duration, bool isGround = true, int ease = 6,
                              float delay = 0);
    /// An unknown curve is logged, and the entity stays where it is.
    void Motion_CurvePosition(float x, float y, float z, float duration, int curveId, bool isGround = true,
                              bool useCurveScale = false, int curveType = 0, float mirror = 1);
    void Motion_Curve_FollowTarget(const Ref<Engine::Transform>& target, float duration, int curveId,
                                   bool isGround = true, bool useCurveScale = false, int curveType = 0,
                                   float mirror = 1);
    /// The entity stays where it is.
    void StopAllMotion();

    HOST_ONLY void Motion_Update();
    HOST_ONLY void Motion_Release();

private:
    void PlayCurve(float duration, int curveId, bool isGround, bool useCurveScale, int curveType, float mirror);
    Engine::Vector3 TweenStart() const { return position(); }
    void Motion_OnTweenSet(Engine::Vector3 pos);
    void OnTweenComplete();

    Ref<CurveMotion> m_CurveMotion;
    Ref<Engine::Tween> m_Tweener;
    bool m_IsMotioning = false;
    bool m_IsGround = false;
};

} // namespace BigWorld
