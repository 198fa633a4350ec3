#pragma once

#include "engine/base/Map.h"

#include <string>

namespace Network {

/// Counts the game-server traffic while it is enabled: per kind of request and per push number, how many, how large and
/// how long they took. Times are seconds, measured in whole milliseconds; all figures are sums.
class NetworkProfiler {
public:
    /// One push number.
    struct CallInfo : Engine::Counted {
        std::string p_MsgName;
        int p_CallNum = 0;
        float p_TotalTime = 0;
        int p_TotalReceiverSize = 0;
    };

    /// One kind of request, named "identity::operation".
    struct InvokeInfo : Engine::Counted {
        std::string p_MsgName;
        int p_CallNum = 0;
        /// In the reply handlers.
        float p_TotalTime = 0;
        /// From sending to the reply's arrival.
        float p_NetTotalTime = 0;
        int p_ReqSize = 0;
        int p_ReceiverSize = 0;
    };

    static inline bool Enabled = false;

    /// A request was sent; its reply arrived; the reply was handled.
    static void BeginProfilerInvoke(int sendId, std::string_view identity, std::string_view operation, int size);
    static void BeginProfilerInvokeResponse(int sendId, int size);
    static void EndProfilerInvoke(int sendId);
    /// A push arrived; it was handled.
    static void BeginProfilerCall(int msgId, int size);
    static void EndProfilerCall(int msgId);

    /// Both tables as text.
    static std::string ToOutinptString();
    static void Print();

    /// In the order in which they first came.
    static Ref<Engine::Map<int, Ref<CallInfo>>> allCallInfo();
    static Ref<Engine::Map<std::string, Ref<InvokeInfo>>> allInvokeInfo();

    /// Counted whether or not the profiler is enabled.
    static int64_t totalSenderBytes();
    static void set_totalSenderBytes(int64_t bytes);
    static int64_t totalReceiverBytes();
    static void set_totalReceiverBytes(int64_t bytes);
    /// Any thread may call these two.
    HOST_ONLY static void CountSentBytes(size_t count);
    HOST_ONLY static void CountReceivedBytes(size_t count);
};

} // namespace Network
