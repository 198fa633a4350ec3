/*
 * Swings the object in one of two ways, chosen by m_DealType: OnUpdate steps the angle frame by
 * frame, or OnEnable starts an endless tween. autoPlay gates both. Disabling kills the tweens,
 * while the run and wait timers keep their values, so the stepped swing resumes in the phase it
 * had reached.
 */
#include "ui/widgets/XFlickerTween.h"

#include "engine/base/Math.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/widgets/TweenXExtension.h"

using namespace Engine;

namespace XGUI {

namespace {

constexpr float kUprightSeconds = 0.2f;

} // namespace

void XFlickerTween::OnEnable() {
    if (m_DealType == DealType::Curve && autoPlay) Play();
}

void XFlickerTween::OnUpdate() {
    if (m_DealType == DealType::Code && autoPlay) PlayEffct();
}

void XFlickerTween::OnDisable() {
    KillOwnTweens();
}

void XFlickerTween::OnDestroy() {
    KillOwnTweens();
}

void XFlickerTween::Play() {
    TweenXExtension::TweenRotateZ(transform(), m_Angle, m_SpaceTime)->SetEase(animCurve)->SetLoops(-1);
}

void XFlickerTween::PlayEffct() {
    if (m_MoveStatu == MoveStatu::Runing) {
        if (m_RunTimer < m_SpaceTime) {
            // PingPong folds the growing value into 0 to 2 * m_Angle, and the subtraction centres
            // it. With m_Angle 25, a value of 65 folds to 35 and gives 10 degrees.
            const float angle = Math::PingPong(Time::time() * m_Speed, 2 * m_Angle) - m_Angle;
            transform()->set_eulerAngles(Vector3(0, 0, angle));
            m_RunTimer += Time::deltaTime();
        } else {
            m_RunTimer = 0;
            m_MoveStatu = MoveStatu::Wait;
        }
    } else if (m_WaitTimer < m_WaitTime) {
        transform()->set_eulerAngles(Vector3());
        m_WaitTimer += Time::deltaTime();
    } else {
        m_WaitTimer = 0;
        m_MoveStatu = MoveStatu::Runing;
    }
}

void XFlickerTween::Reset(bool replay) {
    // The endless swing would otherwise keep turning the object against the turn back to upright.
    KillOwnTweens();
    const Ref<XFlickerTween> self = this;
    TweenXExtension::TweenRotateZ(transform(), 0, kUprightSeconds)->OnComplete([self, replay] {
        self->KillOwnTweens();
        if (replay) self->Play();
    });
}

void XFlickerTween::ResetRota() {
    transform()->set_localEulerAngles(Vector3());
}

void XFlickerTween::KillOwnTweens() {
    TweenShortcuts::KillTweens(*transform());
}

} // namespace XGUI
