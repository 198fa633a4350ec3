#pragma once

#include "engine/scene/Behaviour.h"

namespace Network {

/// Sends a keep-alive every five seconds, and tells the network manager of a server that has stopped replying. It stops
/// after that, or when it finds no usable connection, until the next Reset.
class NetworkHeartbeat : public Engine::Behaviour {
public:
    /// Counts the silence from now, and (re)starts the beat.
    void Reset();
    /// Schedules the next beat, in place of any that is pending.
    void LoopInvoke();
    void NetSend();
    /// Notes a sign of life.
    void OnKeepActive();

private:
    void OnCreate() override;

    float m_Timeout = 0;
    /// On the real-time clock.
    double m_TickResponeTime = 0;
};

} // namespace Network
