#include "engine/host/Device.h"
#include "tests/support/Icmp.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RawSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Engine;
using namespace Testing;

namespace {

/// Leaves the calling thread with no echo to wait for until it goes: in a network namespace of its own, whose loopback
/// is down, where one can be made, else with ICMP sockets forbidden to it for good (each test runs in a process of its
/// own, and the other tests of this file read `CanOpenAnIcmpSocket` on the same thread).
class Unplugged {
public:
    Unplugged() : m_Previous(open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC)) {
        m_OwnNetwork = m_Previous >= 0 && EnterANetworkOfItsOwn();
        isMade = m_OwnNetwork || ForbidIcmpSockets();
    }
    ~Unplugged() {
        if (m_OwnNetwork) setns(m_Previous, CLONE_NEWNET);
        if (m_Previous >= 0) close(m_Previous);
    }

    bool isMade = false;

private:
    int m_Previous;
    bool m_OwnNetwork = false;
};

class Signals : public InterfaceFixture {
public:
    Signals() {
        SetGlobal("port", listener.port());
        RunLua(R"(
            net = Host.Network.NetworkManager.Instance
            signal = Engine.SceneObject("Signal"):AddComponent(XGUI.XDeviveSignal)
            results = {}
            function note(ms) results[#results + 1] = {ms = ms, at = Engine.Time.time} end)");
    }

    /// The listener closes before the engine stops, and would reset a connection that is still being made: a busy
    /// machine then reports a refused connect. So a test that connects lets the connection finish first.
    void AwaitConnection() {
        EXPECT_TRUE(StepUntil([&] { return Eval<bool>("net:IsConnecting()"); })) << "the connection was never made";
    }

    RawSocket listener = RawSocket::Listen();
};

TEST_F(Signals, NothingIsMeasuredWithoutAPingOrOnAnInactiveObject) {
    PlayLua(R"(
        signal:StartPing()
        signal:CreatePing(note)
        signal:StartPing()
        wait(5)
        assert(#results == 0, "there is no connection to ping")
        signal.Timeout = 0
        signal.Timeout = -3
        assert(signal.Timeout == 2)
        signal.Timeout = 5
        assert(signal.Timeout == 5))");

    RunLua("net:ConnectLogin('127.0.0.1', port); signal:CreatePing(note); signal.sceneObject:SetActive(false)");
    RunLua("signal:StartPing()");
    Step(5);
    EXPECT_EQ(Eval<int>("#results"), 0);

    Device::set_reachability(NetworkReachability::NotReachable);
    RunLua("signal.sceneObject:SetActive(true); signal:StartPing()");
    EXPECT_EQ(Eval<int>("#results"), 1);
    EXPECT_EQ(Eval<int>("results[1].ms"), 0) << "no network is reported at once";
    AwaitConnection();
}

TEST_F(Signals, TheServerOnThisMachineAnswersInAtLeastOneMillisecond) {
    RunLua("net:ConnectLogin('127.0.0.1', port); signal:CreatePing(note); signal:StartPing()");
    if (!CanOpenAnIcmpSocket()) {
        // Where this process may not ping at all the ping never finishes, and the signal gives up as for a lost echo.
        ASSERT_TRUE(StepUntil([&] { return Eval<int>("#results") == 1; }));
        EXPECT_EQ(Eval<int>("results[1].ms"), -1);
        AwaitConnection();
        TakeErrors();
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return Eval<int>("#results") == 1; }));
    EXPECT_GE(Eval<int>("results[1].ms"), 1);
    EXPECT_LT(Eval<int>("results[1].ms"), 1000);
    RunLua("signal:StartPing()");
    Step(2);
    EXPECT_EQ(Eval<int>("results[2].ms"), Eval<int>("results[1].ms")) << "a finished ping reports its time again";
    AwaitConnection();
}

TEST_F(Signals, AnUnansweredPingGivesUpAfterItsTimeOut) {
    const Unplugged unplugged;
    ASSERT_TRUE(unplugged.isMade) << "the system allows neither a network namespace nor a system call filter";
    PlayLua(R"(
        net:ConnectLogin("127.0.0.1", port)
        signal:CreatePing(note)
        local start = Engine.Time.time
        signal:StartPing()
        repeat wait() until #results == 1
        assert(results[1].ms == -1 and math.abs(results[1].at - start - 2.2) < 0.05, results[1].at - start)

        signal.Timeout = 5
        start = Engine.Time.time
        signal:StartPing()
        repeat wait() until #results == 2
        assert(results[2].ms == -1 and math.abs(results[2].at - start - 5.2) < 0.05, results[2].at - start)
        signal:CleanPing()
        signal:StartPing()
        wait(10)
        assert(#results == 2))");
    TakeErrors();
}

} // namespace
