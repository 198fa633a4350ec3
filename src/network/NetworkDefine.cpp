/*
 * Gives the network settings their storage and starting values, and writes the trace file. The
 * defaults stand in constants because two places need the same ones. One is the definitions; the
 * other is a shutdown task that puts them back, so that what scripts have set does not outlast the
 * game stage.
 */
#include "network/NetworkDefine.h"

#include "core/AssetDefine.h"
#include "core/XLogger.h"
#include "engine/base/DateTime.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace Network {
namespace {

constexpr int kRecvBufferSize = 65536;
constexpr int kSendBufferSize = 8192;
constexpr int kHeartbeatTimeout = 30;
constexpr const char* kLogsPath = "logs/networkMessage.log";

const ShutdownTask s_RestoreDefaults(ShutdownStage::Game, [] {
    NetworkDefine::RecvBufferSize = kRecvBufferSize;
    NetworkDefine::SendBufferSize = kSendBufferSize;
    NetworkDefine::HeartbeatTimeout = kHeartbeatTimeout;
    NetworkDefine::NetworkReceiverDelay = 0;
    NetworkDefine::logsPath = kLogsPath;
    NetworkDefine::testlog = NetworkDefine::isDebug = false;
});

std::string TraceFile() {
    // Built anew for each call, so a changed logsPath counts from the next line on. The two parts
    // are joined with no separator between them.
    return AssetManagement::AssetDefine::ExternalSDCardsPath() + NetworkDefine::logsPath;
}

} // namespace

int NetworkDefine::RecvBufferSize = kRecvBufferSize;
int NetworkDefine::SendBufferSize = kSendBufferSize;
int NetworkDefine::HeartbeatTimeout = kHeartbeatTimeout;
int NetworkDefine::NetworkReceiverDelay = 0;
bool NetworkDefine::testlog = false;
std::string NetworkDefine::logsPath = kLogsPath;
bool NetworkDefine::isDebug = false;

void NetworkDefine::TraceText(std::string_view line) {
    if (isTracing()) XLogger::TryRecordLog(TraceFile(), line, "LOG ");
}

void NetworkDefine::ClearTrace() {
    XLogger::TryClearRecordLog(TraceFile());
}

std::string NetworkDefine::TraceTime() {
    return DateTime::now().ToString("yyyy-MM-dd HH:mm:ss fff ");
}

} // namespace Network
