/*
 * Times each request in two spans, from sending to the reply's arrival and from there to the end
 * of its handling, and adds a finished request to the sums of its kind. Between the three calls,
 * which must come in that order, the request waits under its send id in a temporary table; a push
 * needs just a begin and an end. While Enabled is false these calls only trace. The tables have no
 * lock; the byte totals are atomic, because the send worker adds to them from its own thread.
 */
#include "network/NetworkProfiler.h"

#include "core/XLogger.h"
#include "engine/scene/Frame.h"
#include "network/NetworkDefine.h"

#include <chrono>

using namespace Engine;

namespace Network {
namespace {

using Clock = std::chrono::steady_clock;

// Each dash takes two characters, so a separator is 69 * 2 + 1 = 139 wide, the width of a row: 36
// + 3 * 34 + 1. A change to the columns in Row needs a new count here.
constexpr int kSeparatorDashes = 69;

/// A request that was sent and is not yet finished.
struct InvokeTempInfo {
    std::string p_MsgName;
    /// When it was sent, and later when its reply arrived.
    Clock::time_point since = Clock::now();
    float p_ResponseTime = 0;
    int p_ReqSize = 0;
    int p_ReceiverSize = 0;
};

struct State {
    Ref<Map<int, Ref<NetworkProfiler::CallInfo>>> allCallInfo = New<Map<int, Ref<NetworkProfiler::CallInfo>>>();
    Ref<Map<std::string, Ref<NetworkProfiler::InvokeInfo>>> allInvokeInfo =
        New<Map<std::string, Ref<NetworkProfiler::InvokeInfo>>>();
    std::unordered_map<int, InvokeTempInfo> invokeTemp;
    // One start serves all pushes: the first to begin sets it, and the next to end takes it.
    std::optional<Clock::time_point> pushSince;
};

GameStatic<State> s_State;
std::atomic<int64_t> s_TotalSenderBytes = 0;
std::atomic<int64_t> s_TotalReceiverBytes = 0;

// Enabled and the byte totals live outside s_State, so they are put back to their starting values
// here.
const ShutdownTask s_RestoreDefaults(ShutdownStage::Game, [] {
    NetworkProfiler::Enabled = false;
    s_TotalSenderBytes = s_TotalReceiverBytes = 0;
});

float SecondsSince(Clock::time_point start) {
    // The cast truncates, so 1.9 ms counts as 0.001 s and anything under a millisecond as 0.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return static_cast<float>(elapsed.count()) * 0.001f;
}

template <class Key, class Info> Info& EntryOf(Map<Key, Ref<Info>>& table, const Key& key) {
    Ref<Info>& entry = table[key];
    if (!entry) {
        entry = New<Info>();
        entry->p_MsgName = ToText(key);
    }
    return *entry;
}

template <class... Cells> std::string Row(const Cells&... cells) {
    return Format("|     {0,-30}|   {1,-30}|   {2,-30}|   {3,-30}|\n", cells...);
}

std::string SumAndAverage(float seconds, int count) {
    return Format("{0}/{1}", seconds, seconds / static_cast<float>(count));
}

std::string Table(const std::string& rows) {
    std::string separator;
    for (int dash = 0; dash < kSeparatorDashes; ++dash) separator += " -";
    separator += " \n";
    return separator + Row("MsgName", "TotalCount", "TotalNetTime/Avg", "TotalLogicTime/Avg") + rows + separator;
}

} // namespace

void NetworkProfiler::BeginProfilerInvoke(int sendId, std::string_view identity, std::string_view operation, int size) {
    NetworkDefine::Trace("发送时间:{0} <发送sendId={1},identity={2},operation={3} 发送大小:{4}>", sendId, identity,
                         operation, size);
    if (!Enabled) return;
    // A send id already in the table keeps its name and start time, and just the size grows.
    const auto [entry, isNew] = s_State->invokeTemp.try_emplace(sendId);
    if (isNew) entry->second.p_MsgName = fmt::format("{}::{}", identity, operation);
    entry->second.p_ReqSize += size;
}

void NetworkProfiler::BeginProfilerInvokeResponse(int sendId, int size) {
    NetworkDefine::Trace("接收时间:{0} <接收sendId={1} 接收大小:{2}>", sendId, size);
    // A request sent while the profiler was off has no entry, so its reply is left out.
    if (!Enabled || !s_State->invokeTemp.contains(sendId)) return;
    InvokeTempInfo& request = s_State->invokeTemp.at(sendId);
    request.p_ResponseTime = SecondsSince(request.since);
    // From here on the same field times the handlers, for EndProfilerInvoke to read.
    request.since = Clock::now();
    request.p_ReceiverSize += size;
}

void NetworkProfiler::EndProfilerInvoke(int sendId) {
    if (!Enabled) return;
    // Taking the entry out makes a second call for the same id do nothing.
    const auto finished = s_State->invokeTemp.extract(sendId);
    if (!finished) return;
    const InvokeTempInfo& request = finished.mapped();
    InvokeInfo& info = EntryOf(*s_State->allInvokeInfo, request.p_MsgName);
    ++info.p_CallNum;
    info.p_NetTotalTime += request.p_ResponseTime;
    info.p_TotalTime += SecondsSince(request.since);
    info.p_ReqSize += request.p_ReqSize;
    info.p_ReceiverSize += request.p_ReceiverSize;
}

void NetworkProfiler::BeginProfilerCall(int msgId, int size) {
    NetworkDefine::Trace("下推时间:{0} <下推号:{1} 下推大小:{2}>", msgId, size);
    if (!Enabled) return;
    EntryOf(*s_State->allCallInfo, msgId).p_TotalReceiverSize += size;
    if (!s_State->pushSince) s_State->pushSince = Clock::now();
}

void NetworkProfiler::EndProfilerCall(int msgId) {
    // Checked first because EntryOf would add a push that BeginProfilerCall did not count.
    if (!Enabled || !s_State->allCallInfo->ContainsKey(msgId)) return;
    CallInfo& info = EntryOf(*s_State->allCallInfo, msgId);
    ++info.p_CallNum;
    if (const auto since = std::exchange(s_State->pushSince, std::nullopt)) info.p_TotalTime += SecondsSince(*since);
}

std::string NetworkProfiler::ToOutinptString() {
    std::string requests, pushes;
    for (const auto& [name, info] : *s_State->allInvokeInfo) {
        requests += Row(info->p_MsgName, info->p_CallNum, SumAndAverage(info->p_NetTotalTime, info->p_CallNum),
                        SumAndAverage(info->p_TotalTime, info->p_CallNum));
    }
    // A push has no request to time from, hence the fixed 0/0 for its net time.
    for (const auto& [number, info] : *s_State->allCallInfo)
        pushes += Row(info->p_MsgName, info->p_CallNum, "0/0", SumAndAverage(info->p_TotalTime, info->p_CallNum));
    return Table(requests) + "\n" + Table(pushes);
}

void NetworkProfiler::Print() {
    XLogger::DEBUG(ToOutinptString());
}

// Hands out the live table, so changes made through it show in the next ToOutinptString.
Ref<Map<int, Ref<NetworkProfiler::CallInfo>>> NetworkProfiler::allCallInfo() {
    return s_State->allCallInfo;
}

Ref<Map<std::string, Ref<NetworkProfiler::InvokeInfo>>> NetworkProfiler::allInvokeInfo() {
    return s_State->allInvokeInfo;
}

int64_t NetworkProfiler::totalSenderBytes() {
    return s_TotalSenderBytes;
}

void NetworkProfiler::set_totalSenderBytes(int64_t bytes) {
    s_TotalSenderBytes = bytes;
}

int64_t NetworkProfiler::totalReceiverBytes() {
    return s_TotalReceiverBytes;
}

void NetworkProfiler::set_totalReceiverBytes(int64_t bytes) {
    s_TotalReceiverBytes = bytes;
}

void NetworkProfiler::CountSentBytes(size_t count) {
    s_TotalSenderBytes += static_cast<int64_t>(count);
}

void NetworkProfiler::CountReceivedBytes(size_t count) {
    s_TotalReceiverBytes += static_cast<int64_t>(count);
}

} // namespace Network
