#pragma once

#include "engine/base/Ref.h"

namespace Network {

class MessageReader;
class NetworkInterface;

/// The receiving side of a connection that has connected.
class HOST_ONLY NetworkReceiver : public Engine::Counted {
public:
    explicit NetworkReceiver(NetworkInterface& connection);

    /// Once a frame: lets the reader take what has arrived, or reports that the connection is no longer usable.
    void Update();

    const Ref<MessageReader>& messageReader() const { return m_MessageReader; }

private:
    WeakRef<NetworkInterface> m_NetworkInterface;
    Ref<MessageReader> m_MessageReader;
};

} // namespace Network
