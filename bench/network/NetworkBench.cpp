// What the socket and the reader add to a script's own work, what a send allocates, and what the manager's letting go
// of answered requests' callbacks costs.

#include "bench/support/Bench.h"
#include "core/XLogger.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "network/LuaSerialization.h"
#include "network/NetworkManager.h"
#include "tests/support/RawSocket.h"

#include <thread>
#include <vector>

using namespace Engine;
using namespace Network;

namespace {

constexpr int kPushes = 200'000;
// The handler reads a push in the order in which WriteMove writes it, and has to take all of it,
// since the reference run lays the pushes end to end in one stream. The count it keeps tells
// SecondsOverLoopback when the last push has arrived.
constexpr const char* kHandler = R"(
    local S = Host.Network.LuaSerialization
    handled = 0
    Host.Network.NetworkManager.Instance.onMessage = function()
        S.ReadSize(); S.ReadUShort(); S.ReadSize(); S.ReadInt()
        for point = 1, S.ReadSize() do S.ReadFloat(); S.ReadFloat(); S.ReadFloat() end
        handled = handled + 1
    end
)";

/// The room's push for a tagged move.
void WriteMove(ByteStream& stream) {
    stream.WriteSize(3);
    stream.WriteUint16(0);
    // The 41 covers what follows: 4 bytes for the integer, 1 for the point count and 36 for nine
    // floats, which the handler reads as three points.
    stream.WriteSize(41);
    stream.WriteInt32(1);
    stream.WriteSize(3);
    for (int coordinate = 0; coordinate < 9; ++coordinate) stream.WriteFloat(1);
}

// kRecordSize is the single byte 4 plus WriteMove's 45: 1 + 2 + 1 + 4 + 1 + 36. The length in a
// frame's header adds one byte for each record's size prefix, so 20 pushes announce 20 * 47 = 940
// bytes. The push count must be a multiple of pushesPerFrame, or the last header would promise
// more than follows.
Bytes Frames(int pushesPerFrame) {
    constexpr int kRecordSize = 46;
    ByteStream stream;
    for (int push = 0; push < kPushes; ++push) {
        if (push % pushesPerFrame == 0) {
            stream.WriteUint8(0);
            stream.WriteInt32(pushesPerFrame * (kRecordSize + 1));
        }
        stream.WriteSize(kRecordSize);
        stream.WriteUint8(4);
        WriteMove(stream);
    }
    return stream.GetBuffer();
}

Testing::RawSocket Connect() {
    XLogger::set_s_DebugLevel(XLogger::DebugLevel::WARNING);
    const auto listener = Testing::RawSocket::Listen();
    // The receiver comes into being while frames are stepped, so the loop pumps them until it is
    // there; the accept then picks up the waiting connection.
    NetworkManager::Instance()->ConnectLogin("127.0.0.1", listener.port());
    while (!NetworkManager::Instance()->activeNetworkInterface()->networkReceiver()) Frame::Step();
    return listener.Accept();
}

// The baseline has no socket: each OnMessage call reads the next push straight from the shared
// stream. The read position goes back to the start inside the timed part, so a repeat of it would
// read the same pushes.
double SecondsFromStream() {
    const auto stream = New<ByteStream>();
    for (int push = 0; push < kPushes; ++push) WriteMove(*stream);
    LuaSerialization::set_s_ReveiverByteStream(stream);
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    return Bench::WallSeconds([&] {
        stream->set_readpos(0);
        for (int push = 0; push < kPushes; ++push) manager->OnMessage();
    });
}

double SecondsOverLoopback(LuaRuntime& lua, int pushesPerFrame) {
    const Bytes frames = Frames(pushesPerFrame);
    const Testing::RawSocket server = Connect();
    const double seconds = Bench::WallSeconds([&] {
        // The count left by an earlier run is already 200,000 and would end the loop below at
        // once.
        lua.globals()->Set("handled", 0);
        // More than nine million bytes go out, so the write runs on a thread of its own while this
        // one steps the frames that drain the socket. The thread is joined as the timed part ends.
        const std::jthread writer([&] { server.Write(AsText(frames)); });
        while (lua.globals()->Get<int>("handled") < kPushes) Frame::Step();
    });
    NetworkManager::Instance()->Reset();
    return seconds;
}

/// Sends that many requests, with the other callback too when asked; they go nowhere, since there is no connection.
std::vector<int> Ask(int count, bool withErrorAction) {
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    std::vector<int> sendIds;
    for (int request = 0; request < count; ++request) {
        sendIds.push_back(LuaSerialization::messageSendId());
        manager->NetworkInvoke(
            "IKeepActive", "keepActive", [] {}, withErrorAction ? [] {} : NetworkManager::Action());
    }
    return sendIds;
}

void Answer(const std::vector<int>& sendIds, int state) {
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    for (const int sendId : sendIds) manager->OnMessageInvoke(state, sendId);
}

} // namespace

BENCH(Pushes) {
    const auto lua = New<LuaRuntime>();
    lua->Run(kHandler);
    const double reference = SecondsFromStream() * 1000;
    for (const int pushesPerFrame : {20, 1}) {
        Bench::Compare(fmt::format("200,000 pushes over loopback, {} to a frame", pushesPerFrame),
                       SecondsOverLoopback(*lua, pushesPerFrame) * 1000, reference, "ms", 2);
    }
    Frame::Shutdown();
    lua->Dispose();
}

BENCH(Sends) {
    const Testing::RawSocket server = Connect();
    const auto send = [] {
        LuaSerialization::WriteString("a text too long to lie inside a string object");
        LuaSerialization::Send("IKeepActive", "keepActive");
    };
    send();
    int64_t allocations = 0;
    // The first send above goes uncounted, as it may set up what later ones reuse. Each round
    // waits until the server has read something and then counts the next send; the waiting lies
    // outside the count.
    for (int round = 0; round < 1000; ++round) {
        while (server.Read().empty()) std::this_thread::yield();
        allocations += Bench::Allocations(send);
    }
    Bench::Report("allocations in 1,000 sends", double(allocations), "", 0);
    Frame::Shutdown();
}

BENCH(AnsweredRequests) {
    constexpr int kReplies = 1000;
    constexpr int kFrames = 1000;
    XLogger::set_s_DebugLevel(XLogger::DebugLevel::WARNING);
    std::vector<int> waiting;
    // Sends error replies for what the last turn left waiting, so that each turn's preparation
    // starts without those requests.
    const auto answerTheOthers = [&] {
        Answer(waiting, NetworkManager::kErrorReply);
        waiting.clear();
    };
    // What a reply adds when the request's other callback is noted to wait, and when it is let go of with the oldest.
    const std::vector<double> replies = Bench::CpuSecondsByTurns(
        {{[&] {
              answerTheOthers();
              waiting = Ask(kReplies, true);
          },
          [&] { Answer(waiting, NetworkManager::kNormalReply); }},
         {[&] {
              answerTheOthers();
              // Filling all 1,024 places first makes the measured replies push out the oldest
              // callbacks; in the case above, 1,000 replies stay below that limit.
              Answer(Ask(NetworkManager::kMostAnsweredWaiting, true), NetworkManager::kNormalReply);
              waiting = Ask(kReplies, true);
          },
          [&] { Answer(waiting, NetworkManager::kNormalReply); }},
         {[&] {
              answerTheOthers();
              waiting = Ask(kReplies, false);
          },
          [&] { Answer(waiting, NetworkManager::kNormalReply); }}},
        500);
    Bench::Compare("1,000 replies noting the other callback, against requests with one callback", replies[0] * 1e3,
                   replies[2] * 1e3, "ms", 1.2);
    Bench::Compare("1,000 replies letting go of the oldest of 1,024, against with one callback", replies[1] * 1e3,
                   replies[2] * 1e3, "ms", 2.5);
    // The frame's look at the oldest answer, which is not yet due, against a frame with nothing to look at.
    const auto frames = [] {
        for (int frame = 0; frame < kFrames; ++frame) Frame::Step();
    };
    // Preparing the 1,024 answers is not part of the measured 1,000 frames; a result of 0.002
    // seconds is shown as 2 microseconds a frame.
    const std::vector<double> steps =
        Bench::CpuSecondsByTurns({{[&] {
                                       answerTheOthers();
                                       waiting = Ask(NetworkManager::kMostAnsweredWaiting, true);
                                       Answer(waiting, NetworkManager::kNormalReply);
                                   },
                                   frames},
                                  {answerTheOthers, frames}},
                                 300);
    Bench::Compare("a frame with 1,024 answered requests' callbacks waiting, against none", steps[0] / kFrames * 1e6,
                   steps[1] / kFrames * 1e6, "us", 1.1);
    answerTheOthers();
    Frame::Shutdown();
}
