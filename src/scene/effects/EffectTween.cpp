/*
 * Pulls the holder from a stored start position towards the entity and ends the effect when the
 * progress reaches 1. The entity's position is read anew in each update, so the path bends after a
 * moving target. Nothing happens until a setter has raised the running flag.
 */
#include "scene/effects/EffectTween.h"

#include "engine/scene/Time.h"
#include "scene/effects/PEffect.h"
#include "world/GMEntity.h"

using namespace Engine;

namespace BigWorld {

void EffectTween::Tween_SetSpeed(float sp) {
    m_Tween_Speed = sp;
    m_Tween_Dirt = true;
}

void EffectTween::Tween_SetStartPos(float x, float y, float z) {
    m_Tween_Start_Pos = {x, y, z};
    m_Effect.transform()->set_position(m_Tween_Start_Pos);
    m_Tween_Dirt = true;
}

void EffectTween::Tween_Release() {
    m_Tween_Dirt = false;
    m_Tween_Start_Pos = Vector3::zero();
    m_Tween_Speed = 1;
    m_Progress = 0;
}

void EffectTween::Tween_Update() {
    const Ref<GMEntity> entity = m_Tween_Dirt ? m_Effect.GetGMEntity() : nullptr;
    if (!entity) return;
    // At speed 5 a frame of 0.02 seconds adds 0.1, so the whole way takes 0.2 seconds at any
    // distance.
    m_Progress += Time::deltaTime() * m_Tween_Speed;
    m_Effect.transform()->set_position(Vector3::Lerp(m_Tween_Start_Pos, entity->transform()->position(), m_Progress));
    if (m_Progress >= 1) m_Effect.End();
}

} // namespace BigWorld
