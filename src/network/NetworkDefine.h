#pragma once

#include "engine/base/Format.h"
#include "engine/base/Markers.h"

namespace Network {

/// The network's settings, which scripts may change, and its trace log.
class NetworkDefine {
public:
    /// In bytes, for connections made afterwards. The send buffer is also the length of the send ring.
    static int RecvBufferSize;
    static int SendBufferSize;
    /// Seconds without a reply. Read once, when the network manager is made.
    static int HeartbeatTimeout;
    /// For the scripts' own use.
    static int NetworkReceiverDelay;
    /// Tracing is on while both this and `isDebug` are.
    static bool testlog;
    /// The trace file, below the download folder.
    static std::string logsPath;
    static bool isDebug;

    HOST_ONLY static bool isTracing() { return testlog && isDebug; }
    /// Appends a line while tracing is on. "{0}" is the time, and the values follow from "{1}".
    template <class... Args> static void Trace(std::string_view pattern, const Args&... values) {
        if (isTracing()) TraceText(Engine::Format(pattern, TraceTime(), values...));
    }
    HOST_ONLY static void TraceText(std::string_view line);
    HOST_ONLY static void ClearTrace();

private:
    static std::string TraceTime();
};

} // namespace Network
