/*
 * Beats by rescheduling itself: NetSend checks the silence, sends a keep-alive and books the next
 * call. Leaving NetSend early therefore ends the beat. The reply to the keep-alive runs
 * OnKeepActive, which starts the count of silence again.
 */
#include "network/NetworkHeartbeat.h"

#include "core/XLogger.h"
#include "engine/scene/Time.h"
#include "network/NetworkDefine.h"
#include "network/NetworkManager.h"

using namespace Engine;

namespace Network {
namespace {

constexpr float kIntervalSeconds = 5;

} // namespace

void NetworkHeartbeat::OnCreate() {
    m_Timeout = static_cast<float>(NetworkDefine::HeartbeatTimeout);
    OnKeepActive();
}

void NetworkHeartbeat::Reset() {
    OnKeepActive();
    LoopInvoke();
}

void NetworkHeartbeat::LoopInvoke() {
    CancelAllCalls();
    CallAfter(kIntervalSeconds, &NetworkHeartbeat::NetSend);
}

void NetworkHeartbeat::OnKeepActive() {
    m_TickResponeTime = Time::preciseRealtime();
}

void NetworkHeartbeat::NetSend() {
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    const Ref<NetworkInterface> connection = manager->activeNetworkInterface();
    if (!connection || !connection->Valid()) return;

    // Whole seconds, compared strictly: with a timeout of 30, a silence of 30.9 counts as 30 and
    // passes, and 31 is the first to fail.
    const double silence = std::floor(Time::preciseRealtime() - m_TickResponeTime);
    if (silence > m_Timeout) {
        XLogger::ERROR_Format("NetworkHeartbeat::NetSend() timeout={0}  out={1}", m_Timeout, silence);
        return manager->HeartbeatTimeOut();
    }
    manager->NetworkInvoke("IKeepActive", "keepActive", {this, &NetworkHeartbeat::OnKeepActive});
    LoopInvoke();
}

} // namespace Network
