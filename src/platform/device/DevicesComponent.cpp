/*
 * Polls the device in every update and raises shared events when something has changed; low memory
 * is passed on from the application as it comes. The events and the public figures are static,
 * while the running measurements belong to the component. OnStart has to run before the first
 * update, because it opens the frame-rate window and takes the reachability that later tests
 * compare with.
 */
#include "platform/device/DevicesComponent.h"

#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

constexpr int kFramesPerReachabilityTest = 60;
constexpr int kDefaultNoActionSecond1 = 10;
constexpr int kDefaultNoActionSecond2 = 20;

struct Events {
    Event<void()> onLowMemory;
    Event<void()> onNetworkReachability;
    Event<void(DevicesComponent::DevicesState)> onDoAction;
};

GameStatic<Events> s_Events;

// Plain statics would keep what the scripts wrote into them, so shutdown puts the defaults back.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    DevicesComponent::noActionSecond1 = kDefaultNoActionSecond1;
    DevicesComponent::noActionSecond2 = kDefaultNoActionSecond2;
    DevicesComponent::leaveFocusTime = 0;
    DevicesComponent::currentFPS = 0;
});

} // namespace

int DevicesComponent::noActionSecond1 = kDefaultNoActionSecond1;
int DevicesComponent::noActionSecond2 = kDefaultNoActionSecond2;
float DevicesComponent::leaveFocusTime = 0;
float DevicesComponent::currentFPS = 0;

Event<void()>& DevicesComponent::onLowMemory() {
    return s_Events->onLowMemory;
}

Event<void()>& DevicesComponent::onNetworkReachability() {
    return s_Events->onNetworkReachability;
}

Event<void(DevicesComponent::DevicesState)>& DevicesComponent::onDoAction() {
    return s_Events->onDoAction;
}

void DevicesComponent::OnStart() {
    m_TimeLeft = updateInterval;
    // The field begins as NotReachable, so without this a connected device would report a change
    // at the first test.
    m_LastNetworkReachability = Device::reachability();
    Application::onLowMemory().Add(this, &DevicesComponent::OnLowMemory);
}

void DevicesComponent::OnUpdate() {
    MeasureFrameRate();
    if (Time::frameCount() % kFramesPerReachabilityTest == 0) WatchReachability();
    WatchIdleTime();
}

void DevicesComponent::MeasureFrameRate() {
    const float step = Time::deltaTime();
    // A frame of stopped time has no rate, and would turn the whole window into NaN.
    if (step <= 0) return;
    m_TimeLeft -= step;
    // Multiplying by the time scale turns the rate back into real frames per second: at half speed
    // a step of 0.01 game seconds gives 0.5 / 0.01 = 50.
    m_Accum += Time::timeScale() / step;
    ++m_Frames;
    if (m_TimeLeft > 0) return;
    currentFPS = m_Accum / float(m_Frames);
    m_TimeLeft = updateInterval;
    m_Accum = 0;
    m_Frames = 0;
}

void DevicesComponent::WatchReachability() {
    const NetworkReachability now = Device::reachability();
    // The new state is stored before the listeners run, so one change is reported once.
    if (std::exchange(m_LastNetworkReachability, now) != now) onNetworkReachability()();
}

void DevicesComponent::WatchIdleTime() {
    // Not by platform: a desktop presents itself as a phone, and is played with keys and the mouse.
    if (Input::touchCount() > 0 || Input::anyKey()) {
        m_LastDoActionTime = Time::time();
        if (m_CurrentState != DevicesState::None) Enter(DevicesState::None);
        return;
    }
    const float idle = Time::time() - m_LastDoActionTime;
    // With the defaults, 10 idle seconds are not yet enough, 10.1 enter PowerSave1 and 20.1 enter
    // PowerSave2. The second stage also has to pass this first limit.
    if (idle <= float(noActionSecond1)) return;
    // The stages only rise here, and both tests can succeed in one frame. A listener that is added
    // after 25 idle seconds hears of PowerSave1 and then of PowerSave2.
    if (m_CurrentState < DevicesState::PowerSave1 && onDoAction()) Enter(DevicesState::PowerSave1);
    if (idle > float(noActionSecond2) && m_CurrentState < DevicesState::PowerSave2 && onDoAction())
        Enter(DevicesState::PowerSave2);
}

void DevicesComponent::Enter(DevicesState state) {
    m_CurrentState = state;
    onDoAction()(state);
}

void DevicesComponent::OnLowMemory() {
    onLowMemory()();
}

// Losing the focus notes the moment and regaining it takes the difference: lost at 100 and back at
// 130 gives 30.
void DevicesComponent::OnFocus(bool focused) {
    if (focused)
        leaveFocusTime = Time::realtimeSinceStartup() - m_LastLeaveFocusTime;
    else
        m_LastLeaveFocusTime = Time::realtimeSinceStartup();
}

// Listeners have to be added again after the component is re-enabled. The subscription to the
// application's low-memory event stays until OnDestroy.
void DevicesComponent::OnDisable() {
    *s_Events = Events();
}

void DevicesComponent::OnDestroy() {
    Application::onLowMemory().Remove(this, &DevicesComponent::OnLowMemory);
}
