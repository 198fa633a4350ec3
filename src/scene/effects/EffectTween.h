#pragma once

#include "engine/base/Vector3.h"

namespace BigWorld {

class PEffect;

/// Draws an effect's holder in a straight line to its entity, on top of any other placement, and ends it there.
class EffectTween {
public:
    HOST_ONLY explicit EffectTween(PEffect& effect) : m_Effect(effect) {}
    EffectTween(const EffectTween&) = delete;

    /// Whether it runs.
    bool m_Tween_Dirt = false;
    Engine::Vector3 m_Tween_Start_Pos;
    /// Whole ways per second. A reset makes it 1.
    float m_Tween_Speed = 5;

    /// Either one sets it running.
    void Tween_SetSpeed(float sp);
    void Tween_SetStartPos(float x, float y, float z);
    void Tween_ReleaseCache() { Tween_Release(); }
    void Tween_Release();

    HOST_ONLY void Tween_Init() { m_Progress = 0; }
    HOST_ONLY void Tween_Update();

private:
    PEffect& m_Effect;
    float m_Progress = 0;
};

} // namespace BigWorld
