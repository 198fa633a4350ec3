// What the socket and the reader add to a script's own work, and what a send allocates.

#include "bench/support/Bench.h"
#include "core/XLogger.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "network/LuaSerialization.h"
#include "network/NetworkManager.h"
#include "tests/support/RawSocket.h"

#include <thread>

using namespace Engine;
using namespace Network;

namespace {

constexpr int kPushes = 200'000;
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
    stream.WriteSize(41);
    stream.WriteInt32(1);
    stream.WriteSize(3);
    for (int coordinate = 0; coordinate < 9; ++coordinate) stream.WriteFloat(1);
}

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
    NetworkManager::Instance()->ConnectLogin("127.0.0.1", listener.port());
    while (!NetworkManager::Instance()->activeNetworkInterface()->networkReceiver()) Frame::Step();
    return listener.Accept();
}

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
        lua.globals()->Set("handled", 0);
        const std::jthread writer([&] { server.Write(AsText(frames)); });
        while (lua.globals()->Get<int>("handled") < kPushes) Frame::Step();
    });
    NetworkManager::Instance()->Reset();
    return seconds;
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
    for (int round = 0; round < 1000; ++round) {
        while (server.Read().empty()) std::this_thread::yield();
        allocations += Bench::Allocations(send);
    }
    Bench::Report("allocations in 1,000 sends", double(allocations), "", 0);
    Frame::Shutdown();
}
