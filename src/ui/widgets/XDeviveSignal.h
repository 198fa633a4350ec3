#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>

namespace Engine {
class Ping;
}

namespace XGUI {

/// Measures the latency to the game server for a signal indicator that the scripts draw. Each `StartPing` makes one
/// measurement with the ping that `CreatePing` sent; the scripts decide how often to ask.
class XDeviveSignal : public Engine::Behaviour {
public:
    /// Sends a ping to the server of the active connection and keeps it with `callback`, which later receives the
    /// latency in milliseconds (at least 1), -1 when the ping did not come back within the time-out, or 0 when the
    /// device has no network. Without a callback, a connection or its address, nothing changes.
    void CreatePing(Engine::Callback<void(int milliseconds)> callback);
    /// Waits for the ping in steps of 0.1 s of game time. A finished ping reports its time again at once; nothing
    /// happens on an inactive object or before `CreatePing`.
    void StartPing();
    /// Stops the wait and drops the ping and the callback.
    void CleanPing();

    /// In seconds. A value of 0 or below is ignored.
    int Timeout() const { return s_timeout; }
    void set_Timeout(int seconds);

protected:
    void OnDestroy() override;

private:
    Engine::Routine AwaitPing();

    int s_timeout = 2;
    std::shared_ptr<Engine::Ping> s_ping;
    Engine::Callback<void(int)> s_callback;
    Engine::RoutineHandle m_Wait;
};

} // namespace XGUI
