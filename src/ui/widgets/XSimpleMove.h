#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Behaviour.h"
#include "ui/widgets/CustomEase.h"

namespace XGUI {

/// Moves its rect transform from the anchored position of one marker to that of another, after an optional delay,
/// without any script. A disabled move jumps to the end marker.
class XSimpleMove : public Engine::Behaviour {
public:
    enum class EaseType { tweenEase = 1, animCurve = 2 };

    STORED Engine::Curve animCurve = DefaultEaseCurve();
    STORED EaseType m_easeType = EaseType::tweenEase;
    STORED Engine::Ease m_ease = Engine::Ease::InOutBack;
    STORED Ref<Engine::Transform> startPos;
    STORED Ref<Engine::Transform> endPos;
    STORED float duration = 1;
    STORED float delay = 0;
    STORED bool playAutomatically = false;
    STORED bool isLoop = false;
    /// -1 loops for ever.
    STORED int loopTimes = -1;
    STORED Engine::LoopType LoopType = Engine::LoopType::Yoyo;

    /// Starts at the start marker; `onCompleFun` runs when the move completes. Nothing without a start marker. A
    /// waiting delay is not cut short by `ResetEx` or `Stop`: the move then still runs when it ends.
    void Play(Engine::Callback<void()> onCompleFun = nullptr);
    /// Back to the start marker, without the move.
    void ResetEx();
    /// At the end marker, without the move.
    void Stop();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine MoveLater(float wait, Engine::Callback<void()> onCompleFun);
    void Move(const Engine::Callback<void()>& onCompleFun);

    Ref<Engine::Transform> m_transform;
};

} // namespace XGUI
