// The client against a peer that the test plays by hand.

#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"
#include "network/LuaSerialization.h"
#include "network/NetworkManager.h"
#include "network/NetworkSender.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RawSocket.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Network;
using testing::HasSubstr;
using Testing::RawSocket;

namespace {

// Plays the server with a plain socket on a free local port, while the client runs inside the
// fixture's frames. The Lua handlers write what they receive into one list, so a test can compare
// messages, replies and the disconnect in the order in which they arrived.
class ConnectionTest : public Testing::LuaFixture {
public:
    ConnectionTest() {
        SetGlobal("port", listener.port());
        // These helpers build the server's bytes from the inside out. A record is a length byte
        // and its content; a push has type 4 and a string, a reply type 1, the request id, a state
        // and five filler bytes. A frame puts a zero byte and a four-byte length before its
        // records: frame(push 'a') is 00, 04 00 00 00, 03 04 01 61.
        RunLua(R"(
            net, S, seen = Host.Network.NetworkManager.Instance, Host.Network.LuaSerialization, {}
            function note(text) seen[#seen + 1] = text end
            net.onConnectEvent = function(kind, data) connects, connectError = (connects or 0) + 1, data.error end
            net.onDisconnectedEvent = function(kind, data) note("lost"); reason = data.error end
            net.onMessage = function() note(S.ReadString()) end
            net.onMessageInvoke = function(state, id) note(state .. ":" .. id) end

            function record(content) return string.pack("s1", content) end
            function push(text) return record("\4" .. record(text)) end
            function reply(id, state) return record(string.pack("<Bi4B", 1, id, state) .. "-----") end
            function frame(...) return string.pack("<Bs4", 0, table.concat {...}) end
        )");
    }
    // The client goes before its peer: a peer that closes with bytes unread resets the connection, which fails a send
    // that a worker may still have on its way.
    ~ConnectionTest() override { NetworkManager::Instance()->Reset(); }

    // The globals are cleared before connecting, or the wait would end at once on the count of an
    // earlier connection. Assigning the accepted socket also lets go of the previous peer.
    void Connect() {
        RunLua("seen, connects = {}, nil; net:ConnectLogin('127.0.0.1', port)");
        peer = listener.Accept();
        ASSERT_TRUE(StepUntil([&] { return Eval<bool>("connects ~= nil"); }));
    }

    // Takes a Lua expression that yields the bytes, not the bytes themselves.
    void Feed(std::string_view luaBytes) { peer.Write(Eval<std::string>(luaBytes)); }
    std::string Seen() { return Eval<std::string>("table.concat(seen, ' ')"); }
    // Returns at the first match of the ending. Tests that must rule out later notes step a few
    // more frames and then compare the whole list.
    bool AwaitSeen(std::string_view last) {
        return StepUntil([&] { return Seen().ends_with(last); });
    }
    // May return more than asked for, or less when the wait runs out, so the caller has to check
    // what it got.
    std::string AwaitBytes(size_t count) {
        std::string bytes;
        StepUntil([&] { return (bytes += peer.Read()).size() >= count; });
        return bytes;
    }

    RawSocket listener = RawSocket::Listen();
    RawSocket peer;
};

TEST_F(ConnectionTest, MasksAndFramesARequest) {
    // The request made before there is a connection must leave nothing behind for the next one
    // except its used id, which is why 1002 is expected below.
    RunLua("S.WriteInt(7); S.Send('ILost', 'unsent')");
    Connect();
    RunLua("S.WriteString(('x'):rep(300)); S.WriteBool(true); S.Send('IMap', 'move')");
    SetGlobal("sent", AwaitBytes(340));
    // The block starts with three key bytes, each below 200, and every later byte is XORed with
    // them in turn: byte 4 with the first, byte 5 with the second, byte 7 with the first again.
    // Inside, the 300-byte string shows the long form of a size, 255 and then four bytes.
    RunLua(R"(
        local mark, block, after = string.unpack("<Bs4", sent)
        assert(mark == 0x12 and after == #sent + 1 and math.max(block:byte(1, 3)) < 200)
        local plain = ""
        for i = 4, #block do plain = plain .. string.char(block:byte(i) ~ block:byte((i - 1) % 3 + 1)) end
        local head = string.pack("<Bi4Bs1s1i4B", 0, 1002, 1, "IMap", "move", 0, 0)
        assert(plain == string.pack("<Bs4", 255, head .. string.pack("<Bs4B", 255, ("x"):rep(300), 1)))
    )");
}

TEST_F(ConnectionTest, SortsOutDamagedRecords) {
    // Damage has three grades. Spare bytes or an unknown reply state cost at most that record, and
    // a single spare byte is not even logged. A record longer than its frame costs the rest of the
    // frame. An unknown type or a truncated reply costs the rest of the frame and then the
    // connection, though the following frame still arrives. A frame length of -1 is skipped, while
    // one too large ends the connection: 2000000 rounds up to 2000384, and with the 5840 bytes
    // already there makes 2006224.
    const struct {
        const char* bytes;
        const char* seen;
        const char* logged;
    } cases[] = {
        {"frame() .. '\\0\\255\\255\\255\\255' .. frame(push 'a', reply(5, 2))", "a 2:5 end", ""},
        {"frame(record('\\4\\1a' .. '-'), push 'b')", "a b end", ""},
        {"frame(record('\\4\\1a' .. '--'), push 'b')", "a b end", "下推消息序列化异常 msgId=-1 msgSize=5 handleSize=3"},
        {"frame(record(reply(5, 0):sub(2) .. '-'), push 'b')", "0:5 b end", "回调消息序列化异常 msgId=5 msgSize=12"},
        {"frame(reply(5, 1), push 'b')", "b end", "序列化处理消息回调状态不存在 state=1 "},
        {"frame(push 'a', '\\50\\4', push 'b')", "a end", "msgSize=50 Length=5"},
        {"frame(push 'a', '\\255')", "a end", "Length=-4"},
        {"frame(record '\\7', push 'b')", "end lost", "序列化处理消息类型不存在 msgType=7 "},
        {"frame(string.pack('<Bi4', 255, -5), push 'b')", "end lost", "msgType=-1"},
        {"frame('\\0', push 'b')", "end lost", "msgType=-1"},
        {"frame(record '\\1abcd', push 'b')", "end lost", "msgType=1"},
        {"string.pack('<Bi4', 0, 2000000)", "lost", "序列化错误，数组过大 2006224"},
        {"string.pack('<Bi4', 0, 0x7FFFFFFF)", "lost", "数组过大 2147489488"},
    };
    // Each case gets its own connection, because some of them end it. The closing 'end' frame
    // shows whether the reader found its place again.
    for (const auto& [bytes, seen, logged] : cases) {
        SCOPED_TRACE(bytes);
        Connect();
        const size_t linesBefore = log().size();
        Feed(fmt::format("{} .. frame(push 'end')", bytes));
        AwaitSeen(seen);
        Step(5);
        EXPECT_EQ(Seen(), seen);
        // Without an expected message, the lines added by this case may hold nothing above the
        // info level.
        if (*logged)
            EXPECT_TRUE(Logged(logged));
        else
            EXPECT_TRUE(std::all_of(log().begin() + linesBefore, log().end(),
                                    [](const LogLine& line) { return line.level == LogLevel::Info; }));
        TakeErrors();
    }
}

TEST_F(ConnectionTest, EndsEveryHostileStreamWithOneDisconnect) {
    // The fixed seed repeats the same 200 streams on each run, so a failing round number can be
    // reproduced.
    RandomSequence random(7);
    RunLua("Host.Network.NetworkProfiler.Enabled = true");
    for (int round = 0; round < 200; ++round) {
        std::string bytes = Eval<std::string>("frame(push 'abc', reply(1, 0), push ''):rep(8)");
        // The damage grows from 1 byte in the first round to 50 in the last. About a quarter of
        // the bytes become 255, the mark of a long size. Even rounds otherwise use values below
        // 12, which often pass as real types and lengths and so get deeper into the parser.
        for (int damage = round / 4 + 1; damage > 0; --damage) {
            const int value = random.RangeInt(0, 4) == 0 ? 255 : random.RangeInt(0, round % 2 ? 256 : 12);
            bytes[random.RangeInt(0, int(bytes.size()))] = static_cast<char>(value);
        }
        Connect();
        RunLua("losses = 0; net.onDisconnectedEvent = function() losses = losses + 1 end");
        peer.Write(bytes);
        // Closing the stream makes sure that a disconnect is due even when the damage did no harm.
        // The extra frames afterwards would bring out a second one.
        peer.EndStream();
        ASSERT_TRUE(StepUntil([&] { return Eval<int>("losses") > 0; })) << round;
        Step(5);
        ASSERT_EQ(Eval<int>("losses"), 1) << round;
        TakeErrors();
    }
}

TEST_F(ConnectionTest, ReportsAClosingServerAfterItsLastBytes) {
    Connect();
    RunLua("net.onMessage = function() note(#S.ReadString()) end");
    // All 20000 bytes have to be delivered before the disconnect, although the end of the stream
    // may already be known while they are being read.
    Feed("frame(string.pack('<Bs4', 255, string.pack('<BBs4', 4, 255, ('x'):rep(20000))))");
    peer.EndStream();
    EXPECT_TRUE(AwaitSeen("20000 lost"));
    EXPECT_TRUE(TakeError("Socket接受数据异常"));

    Connect();
    // A reset connection takes another path than an orderly close and logs another error.
    peer.Abort();
    EXPECT_TRUE(AwaitSeen("lost"));
    EXPECT_TRUE(TakeError("MessageReader::ProcessNotThread(): receive error"));
    EXPECT_FALSE(Eval<bool>("net:IsConnecting()"));
}

TEST_F(ConnectionTest, RunsEachReplyCallbackOnceAndSurvivesOnlyAFailingPushHandler) {
    Connect();
    // The two requests get the ids 1001 and 1002. The second has no callback for a refusal.
    RunLua(R"(
        net:NetworkInvoke("A", "b", function() note "ok" end, function() note "refused" end)
        net:NetworkInvoke("A", "b", function() error "reply trouble" end)
        net.onMessage = function() error "push trouble" end
    )");
    // A second reply of the other state still finds the callback of its own state.
    Feed("frame(push '', reply(1001, 0), reply(1001, 0), reply(1001, 2), reply(1001, 2), reply(1002, 2))");
    // onMessageInvoke hears only of replies that find no callback. The first reply of each state
    // runs its callback and uses it up, so the repeated one shows as 0:1001 or 2:1001. The failing
    // push handler is logged and the replies behind it are still handled.
    EXPECT_TRUE(AwaitSeen("ok 0:1001 refused 2:1001 2:1002"));
    EXPECT_TRUE(TakeError("push trouble"));

    // A reply callback that fails is treated differently from a push handler: it ends the
    // connection and its message becomes the reason.
    Feed("frame(reply(1002, 0))");
    EXPECT_TRUE(AwaitSeen("lost"));
    EXPECT_THAT(Eval<std::string>("reason"), HasSubstr("reply trouble"));
    EXPECT_TRUE(TakeError("reply trouble"));
}

TEST_F(ConnectionTest, LetsGoOfTheOtherCallbacksOfTheOldestAnsweredRequestsAndOfNoneOnAReset) {
    SetGlobal("most", NetworkManager::kMostAnsweredWaiting);
    // One request more than the limit is answered, so the oldest answered one has to give up its
    // refusal callback. The last request stays unanswered and does not count towards the limit.
    // Replies are handed in directly, without a connection.
    RunLua(R"(
        net.onSendInvalid = nil
        first = S.messageSendId
        unanswered = first + most + 1
        for id = first, unanswered do
            net:NetworkInvoke("A", "b", function() note("ok" .. id) end, function() note("refused" .. id) end)
        end
        for id = first, unanswered - 1 do net:OnMessageInvoke(0, id) end
        seen = {}
    )");
    // Callbacks are counted, not requests: one left for each answered request within the limit,
    // and both of the unanswered one.
    EXPECT_EQ(Eval<int>("net.waitingCallbacks"), NetworkManager::kMostAnsweredWaiting + 2);
    RunLua("net:OnMessageInvoke(2, first); net:OnMessageInvoke(2, first + 1)");
    EXPECT_EQ(Seen(), Eval<std::string>("('2:%d refused%d'):format(first, first + 1)"));

    RunLua("seen = {}; net:Reset(); net:OnMessageInvoke(2, first + 2); net:OnMessageInvoke(2, unanswered)");
    // Two of the kept refusals and that of the unanswered request have now been used, which leaves
    // the limit minus two, plus one success callback.
    EXPECT_EQ(Eval<int>("net.waitingCallbacks"), NetworkManager::kMostAnsweredWaiting - 1);
    EXPECT_EQ(Seen(), Eval<std::string>("('refused%d refused%d'):format(first + 2, unanswered)"));
}

TEST_F(ConnectionTest, KeepsTheOtherCallbackOfAnAnsweredRequestForSecondsOfRealTimeOnly) {
    // Only the refusal callback captures the token, and the table holds its keys weakly. After a
    // collection, an entry that is still there proves that the callback of its request is still
    // held.
    RunLua(R"(
        net.onSendInvalid = nil
        Host.Engine.Time.timeScale = 0                 -- a game held still: its replies keep coming
        held = setmetatable({}, {__mode = "k"})
        function ask()
            local id, token = S.messageSendId, {}
            held[token] = id
            net:NetworkInvoke("A", "b", function() note("ok" .. id) end, function() note(token and "refused" .. id) end)
            return id
        end
        early, late, unanswered = ask(), ask(), ask()
        net:OnMessageInvoke(0, early)
    )");
    // Just before the time is up, the early request can still be refused. The late one is answered
    // only now, so its own time starts here: one callback for it and two for the unanswered
    // request make 3.
    StepSeconds(NetworkManager::kAnsweredWaitSeconds - 0.5);
    RunLua("net:OnMessageInvoke(2, early); net:OnMessageInvoke(0, late)");
    EXPECT_EQ(Eval<int>("net.waitingCallbacks"), 3);
    StepSeconds(NetworkManager::kAnsweredWaitSeconds + 0.5);
    // Only the request that has had no reply still holds what its callbacks captured.
    EXPECT_EQ(Eval<int>("net.waitingCallbacks"), 2);
    RunLua(R"(
        collectgarbage()
        local token, id = next(held)
        assert(id == unanswered and next(held, token) == nil)
        net:OnMessageInvoke(2, late); net:OnMessageInvoke(2, unanswered)
    )");
    EXPECT_EQ(Seen(), Eval<std::string>("('ok%d refused%d ok%d 2:%d refused%d'):format(early, early, late, late, "
                                        "unanswered)"));
}

TEST_F(ConnectionTest, AResetKeepsTheSendIdAndACallbackForItsReplyOnTheNextConnection) {
    Connect();
    RunLua(R"(
        id = S.messageSendId
        net:NetworkInvoke("A", "b", function() note "ok" end, function() note "refused" end)
    )");
    Feed("frame(reply(id, 0))");
    EXPECT_TRUE(AwaitSeen("ok"));
    // Since the id is not set back, requests on the next connection cannot take the number of one
    // whose callback is still waiting.
    RunLua("net:Reset(); assert(S.messageSendId == id + 1 and net.waitingCallbacks == 1)");
    EXPECT_TRUE(peer.AwaitEnd());

    Connect();
    Feed("frame(reply(id, 2))");
    EXPECT_TRUE(AwaitSeen("refused"));
}

TEST_F(ConnectionTest, CanBeResetFromItsOwnHandlersWithoutAnEvent) {
    Connect();
    // The handler resets the connection that is calling it and forces a collection, so anything
    // the reader still needs after the call must be kept alive by the reader. The rest of this
    // frame and the next one must not be delivered, nor a disconnect reported.
    RunLua("net.onMessageInvoke = function() net:Reset(); collectgarbage(); note 'reset' end");
    Feed("frame(reply(1, 0), push 'a') .. frame(push 'b')");
    AwaitSeen("reset");
    Step(5);
    EXPECT_EQ(Seen(), "reset");
    EXPECT_TRUE(peer.AwaitEnd());

    RunLua("net.onConnectEvent:Add(function() net:Reset() end)");
    Connect();
    Step(5);
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(peer.AwaitEnd());

    // Lua keeps the interface referenced, so the socket can close only because of the reset, not
    // because a collection freed it.
    RunLua("net:ConnectLogin('127.0.0.1', port); held = net.activeNetworkInterface; net:Reset()");
    EXPECT_TRUE(listener.Accept().AwaitEnd());
}

TEST_F(ConnectionTest, ResolvesNamesAndReportsAFailedConnect) {
    // Replacing the listener closes it, so the port that Lua still has now refuses connections.
    listener = RawSocket();
    PlayLua(R"(
        net:ConnectLogin("localhost", port)
        repeat coroutine.yield() until connects
        assert(connectError:find("refused") and not net:IsConnecting() and #seen == 0)
        assert(net.activeNetworkInterface.remoteAddress == "127.0.0.1")
    )");
    EXPECT_TRUE(StepUntil([&] { return TakeError("fault!"); }));
    EXPECT_THAT(LuaError("net:ConnectLogin('::1', 1)"), HasSubstr("cannot resolve"));
    EXPECT_THAT(LuaError("net:ConnectLogin('127.0.0.1', 70000)"), HasSubstr("no port 70000"));
}

TEST_F(ConnectionTest, TakesADottedAddressFromAnywhereInTheText) {
    for (const char* text : {" 127.0.0.1", "127.0.0.1\n", "login@127.0.0.1"}) {
        SetGlobal("text", text);
        // The count is cleared by hand because Connect is not used here; otherwise the wait would
        // pass on the previous round's event.
        RunLua("connects = nil; net:ConnectLogin(text, port)");
        peer = listener.Accept();
        ASSERT_TRUE(StepUntil([&] { return Eval<bool>("connects ~= nil"); })) << text;
        EXPECT_EQ(Eval<std::string>("tostring(connectError)"), "nil") << text;
        EXPECT_EQ(Eval<std::string>("net.activeNetworkInterface.remoteAddress"), "127.0.0.1");
        RunLua("net:Reset()");
    }
}

TEST_F(ConnectionTest, DisconnectsTwoFramesAfterTheNetworkGoesAndThrottlesSendNotices) {
    Connect();
    Device::set_reachability(NetworkReachability::NotReachable);
    Step(2);
    EXPECT_EQ(Seen(), "");
    Step();
    EXPECT_EQ(Seen(), "lost");

    // Seven quiet seconds let any earlier notice run out, so that the first send is sure to give
    // one.
    StepSeconds(7);
    RunLua("seen = {}; net.onSendInvalid = function() note(second); error 'notice trouble' end");
    // Sends come 1.01 s apart. The one after 5.05 s is still silent and the one after 6.06 s gives
    // a notice, which leads to 0, 6 and 12. An error in the handler must not upset this rhythm.
    for (int second = 0; second < 14; ++second) {
        RunLua(fmt::format("second = {}; S.Send('A', 'b')", second));
        StepSeconds(1.01);
    }
    EXPECT_EQ(Seen(), "0 6 12");
    EXPECT_TRUE(TakeError("notice trouble"));
}

TEST_F(ConnectionTest, ReportsASilentServerAtTheSeventhBeatAndLeavesTheSocketOpen) {
    Connect();
    RunLua("net.onApplicationPause = function(paused) note(tostring(paused)) end");
    StepSeconds(20);
    // Coming back from a pause starts the silence anew: the timeout falls at 20 + 35 = 55 s,
    // between the checks at 54.5 and 55.5 s, and not at 35 s. The handler hears of the pause at
    // once but of the return only once frames run.
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    EXPECT_EQ(Seen(), "true");
    StepSeconds(34.5);
    EXPECT_EQ(Seen(), "true false");
    StepSeconds(1);
    EXPECT_EQ(Eval<std::string>("reason"), "HeartbeatTimeOut");
    EXPECT_TRUE(TakeError("timeout=30  out=35"));

    // Twenty more seconds would cover four beats of 5 s. The unchanged id shows that nothing more
    // is sent after the timeout, even though the socket stays open.
    const int nextId = LuaSerialization::messageSendId();
    StepSeconds(20);
    EXPECT_EQ(LuaSerialization::messageSendId(), nextId);
    EXPECT_TRUE(Eval<bool>("net.activeNetworkInterface:Valid()"));
}

TEST_F(ConnectionTest, TakesAFrameOf8191BytesButNotOneMore) {
    Connect();
    // Moving the write position by hand makes a frame of the wanted size without writing any
    // content. A frame that does not fit makes Send return false and also ends the connection.
    RunLua(R"(
        function send(size)
            local stream = Host.Network.ByteStream(size)
            stream.writepos = size
            return net.activeNetworkInterface:Send(stream)
        end
        assert(send(8191))
    )");
    EXPECT_EQ(AwaitBytes(8191).size(), 8191u);
    EXPECT_FALSE(Eval<bool>("send(8192)"));
    EXPECT_TRUE(AwaitSeen("lost"));
}

TEST_F(ConnectionTest, TheSendRingLosesAndReordersNothingUnderASlowReader) {
    // The small system buffer and a peer that reads at most 300 bytes at a time keep the 8192-byte
    // ring full. A megabyte then goes round it more than a hundred times, with frames of uneven
    // length meeting its end at different places.
    const auto socket = std::make_shared<TcpSocket>(SocketOptions{.sendBufferBytes = 2048});
    socket->Connect("127.0.0.1", listener.port(), [](const std::string&) {});
    peer = listener.Accept();
    ASSERT_TRUE(StepUntil([&] { return socket->isConnected(); }));
    const auto sender = std::make_shared<NetworkSender>(socket, NetworkEvent().inbox(), 8192);

    RandomSequence random(1);
    std::string sent, received;
    while (sent.size() < 1'000'000) {
        std::string frame(random.RangeInt(1, 700), ' ');
        // Random content makes a lost, doubled or swapped piece show up in the comparison, which a
        // repeated byte would hide.
        for (char& byte : frame) byte = static_cast<char>(random.NextBits());
        while (!sender->Send(AsBytes(frame))) received += peer.Read(300);
        sent += frame;
    }
    received += AwaitBytes(sent.size() - received.size());
    // Compared as a plain truth value so that a failure does not print both megabytes.
    EXPECT_TRUE(received == sent);

    // Each byte is queued just as the worker that sent the last one ends.
    for (int round = 0; round < 3000; ++round) {
        // The inner loop has no time limit: a byte left lying in the ring would hang the test
        // instead of failing it.
        sender->Send(AsBytes("x"));
        while (peer.Read(1).empty()) std::this_thread::yield();
    }
}

TEST_F(ConnectionTest, ProfilesAndTracesTheTraffic) {
    Application::SetDebugBuild(true);
    Connect();
    // The handler reads the four bytes behind the type, which uses up the whole record; unread
    // bytes would be logged as a size mismatch.
    RunLua(R"(
        profiler = Host.Network.NetworkProfiler
        profiler.Enabled, Host.Network.NetworkDefine.testlog = true, true
        net.onMessage = function() S.ReadInt() end
        S.Send("IMap", "move")
    )");
    // The reply to 77 belongs to no request. It marks the end of the input and must not add an
    // entry to the profile.
    Feed("frame(record '\\4\\12--\\0', record '\\4\\12--\\0', reply(1001, 0), reply(77, 0))");
    AwaitSeen("0:77");
    // Two pushes of 7 bytes each make the total of 14. The sent bytes are waited for because they
    // may be counted only after the replies have been handled.
    PlayLua(R"(
        local move, push = profiler.allInvokeInfo["IMap::move"], profiler.allCallInfo[12]
        assert(profiler.allInvokeInfo.Count == 1 and move.p_CallNum == 1 and move.p_ReqSize == 30 and move.p_ReceiverSize == 17)
        assert(push.p_CallNum == 2 and push.p_TotalReceiverSize == 14)
        assert(profiler.ToOutinptString():find(("|     %-30s|   %-30s|   0/0 "):format(12, 2), 1, true))
        while profiler.totalSenderBytes < 30 do coroutine.yield() end
    )");
    EXPECT_THAT(Files::ReadText(AssetManagement::AssetDefine::ExternalSDCardsPath() + "logs/networkMessage.log"),
                HasSubstr("<发送sendId=1001,identity=IMap,operation=move 发送大小:30>"));
}

} // namespace
