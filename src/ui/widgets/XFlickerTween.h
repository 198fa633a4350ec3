#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Behaviour.h"
#include "ui/widgets/CustomEase.h"

namespace XGUI {

/// Swings its object about z between -`m_Angle` and `m_Angle`: in code, for `m_SpaceTime` seconds and then upright for
/// `m_WaitTime` seconds, over and over; or by a looping tween eased by `animCurve`.
class XFlickerTween : public Engine::Behaviour {
public:
    enum class DealType { Code = 0, Curve = 1 };
    enum class MoveStatu { Runing = 0, Wait = 1 };

    STORED Engine::Curve animCurve = DefaultEaseCurve();
    STORED float m_Angle = 25;
    STORED float m_SpaceTime = 1;
    STORED float m_WaitTime = 1;
    /// Degrees a second.
    STORED float m_Speed = 500;
    STORED DealType m_DealType = DealType::Code;
    STORED bool autoPlay = true;

    /// The tween form: to `m_Angle` over `m_SpaceTime`, restarting for ever.
    void Play();
    /// One step of the swing in code; the frame hook calls it.
    void PlayEffct();
    /// Turns back upright in 0.2 s, and then plays again when `replay`.
    void Reset(bool replay);
    void ResetRota();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillOwnTweens();

    float m_RunTimer = 0;
    float m_WaitTimer = 0;
    MoveStatu m_MoveStatu = MoveStatu::Runing;
};

} // namespace XGUI
