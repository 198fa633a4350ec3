// The frames of a game server as the client takes them, over one loopback connection made once. The first byte picks
// the length of the pieces in which the rest arrives, so that across inputs a frame is cut at every place; a new reader
// starts each input, and what the last one left unread is drained. The handlers read each record as scripts do.

#include "engine/net/TcpSocket.h"
#include "fuzz/FuzzSupport.h"
#include "network/LuaSerialization.h"
#include "network/MessageReader.h"
#include "network/NetworkInterface.h"
#include "network/NetworkManager.h"
#include "network/NetworkProfiler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Network;

namespace {

constexpr size_t kMostBytes = 60000;
/// Each piece costs a send and a receive, which would otherwise make a long input slow for little gain.
constexpr size_t kMostPieces = 16;

struct Connection {
    Ref<NetworkInterface> client;
    /// The server's end.
    int peer = -1;
};

/// A listening socket on a free loopback port.
int Listen(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    port = ntohs(address.sin_port);
    return listener;
}

Connection Connect() {
    Connection made;
    int port = 0;
    const int listener = Listen(port);
    made.client = New<NetworkInterface>();
    made.client->Connect("127.0.0.1", port);
    made.peer = accept(listener, nullptr, nullptr);
    close(listener);
    if (made.peer < 0) std::abort();
    // The connect completes on a socket thread, and its event reaches the connection at its next update.
    for (int tries = 0; !made.client->networkReceiver(); ++tries) {
        if (tries > 10000) std::abort();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        made.client->Update();
    }
    // Failures are reported on the hub; without handlers nothing waits there, and the connection stays open.
    made.client->netEvent().Clear();

    const Ref<NetworkManager> manager = NetworkManager::Instance();
    manager->onMessage.Add([] { LuaSerialization::ReadString(); });
    manager->onMessageInvoke.Add([](int, int) {
        LuaSerialization::ReadInt();
        LuaSerialization::ReadString();
    });
    NetworkProfiler::Enabled = true;
    return made;
}

void Drain(Engine::TcpSocket& socket) {
    uint8_t bytes[4096];
    while (socket.Receive(bytes).value_or(0) > 0) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    static const Connection connection = Connect();
    // More than the socket buffers hold would wait for a reader that has stopped.
    if (size == 0 || size > kMostBytes) return 0;
    const size_t piece = std::max(size_t(data[0]) + 1, (size - 1 + kMostPieces - 1) / kMostPieces);
    const Ref<MessageReader> reader = New<MessageReader>(*connection.client);
    for (size_t offset = 1; offset < size; offset += piece) {
        const size_t length = std::min(piece, size - offset);
        if (send(connection.peer, data + offset, length, 0) != ssize_t(length)) std::abort();
        reader->ProcessNotThread();
    }
    Drain(*connection.client->socket());
    NetworkProfiler::allCallInfo()->Clear();
    NetworkProfiler::allInvokeInfo()->Clear();
    return 0;
}
