/*
 * Polls a ping that is already on its way and passes the result to a stored callback. CreatePing
 * fills the ping and callback together, StartPing either answers at once or starts the waiting
 * routine, and CleanPing ends it all.
 */
#include "ui/widgets/XDeviveSignal.h"

#include "engine/host/Device.h"
#include "engine/net/Ping.h"
#include "network/NetworkInterface.h"
#include "network/NetworkManager.h"

#include <algorithm>

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kPollSeconds = 0.1f;
constexpr int kPollsPerSecond = 10;
constexpr int kNoNetwork = 0;
/// 0 stands for "no network", so an answer from the same machine or the local network shows as 1.
constexpr int kShortestLatency = 1;

// Negative values pass through as the failure mark: -1 stays -1, 0 becomes 1 and 35 stays 35.
int Reported(int milliseconds) {
    return milliseconds < 0 ? milliseconds : std::max(milliseconds, kShortestLatency);
}

} // namespace

void XDeviveSignal::CreatePing(Callback<void(int)> callback) {
    const Ref<Network::NetworkInterface> connection = Network::NetworkManager::Instance()->activeNetworkInterface();
    if (!connection || !callback || connection->remoteAddress().empty()) return;
    s_ping = std::make_shared<Ping>(connection->remoteAddress());
    s_callback = std::move(callback);
}

void XDeviveSignal::StartPing() {
    if (!sceneObject()->activeInHierarchy() || !s_ping) return;
    if (Device::reachability() == NetworkReachability::NotReachable) return s_callback(kNoNetwork);
    // A second start replaces the wait in progress, so that two routines do not report side by
    // side.
    StopRoutine(m_Wait);
    m_Wait = StartRoutine(AwaitPing());
}

Routine XDeviveSignal::AwaitPing() {
    // Held here, so that a new CreatePing during the wait cannot pull it away.
    const std::shared_ptr<Ping> ping = s_ping;
    // The time-out counted in polls: the default 2 seconds give 2 * 10 = 20.
    const int limit = s_timeout * kPollsPerSecond;
    for (int count = 0; !ping->isDone(); ++count) {
        co_await Seconds(kPollSeconds);
        if (count > limit) {
            s_callback(Reported(ping->time()));
            co_return;
        }
    }
    s_callback(Reported(ping->time()));
    co_await NextFrame();
}

void XDeviveSignal::CleanPing() {
    // The routine holds its own reference to the ping, so clearing the fields would not end it;
    // left running, it would go on to call the emptied callback.
    StopRoutine(m_Wait);
    s_ping = nullptr;
    s_callback = nullptr;
}

void XDeviveSignal::set_Timeout(int seconds) {
    if (seconds > 0) s_timeout = seconds;
}

void XDeviveSignal::OnDestroy() {
    s_ping = nullptr;
    s_callback = nullptr;
}

} // namespace XGUI
