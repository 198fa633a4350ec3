#pragma once

#include "engine/host/Device.h"
#include "engine/scene/Behaviour.h"

/// Watches the device for the scripts: frame rate, reachability, idle time, low memory and time out of focus.
/// Disabling it clears the three events.
class DevicesComponent : public Engine::Behaviour {
public:
    enum class DevicesState { None, PowerSave1, PowerSave2 };

    static Engine::Event<void()>& onLowMemory();
    /// Tested every 60th frame.
    static Engine::Event<void()>& onNetworkReachability();
    /// The idle stage has changed. Without a listener no stage is entered.
    static Engine::Event<void(DevicesState state)>& onDoAction();

    /// Game seconds without input before each stage.
    static int noActionSecond1;
    static int noActionSecond2;
    /// The real seconds of the latest absence from the focus.
    static float leaveFocusTime;
    /// The mean of the frames' own rates over the last `updateInterval` seconds.
    static float currentFPS;

    STORED float updateInterval = 0.5f;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnDisable() override;
    void OnDestroy() override;

    void MeasureFrameRate();
    void WatchReachability();
    void WatchIdleTime();
    void Enter(DevicesState state);
    void OnLowMemory();

    DevicesState m_CurrentState = DevicesState::None;
    float m_LastDoActionTime = 0;
    Engine::NetworkReachability m_LastNetworkReachability = Engine::NetworkReachability::NotReachable;
    float m_LastLeaveFocusTime = 0;
    float m_Accum = 0;
    int m_Frames = 0;
    float m_TimeLeft = 0;
};
