#include "engine/net/Ping.h"
#include "tests/support/Icmp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace Engine {
namespace {

using Testing::CanOpenAnIcmpSocket;

/// Echoes on loopback come back within microseconds; this only bounds a broken run.
bool AnswersWithin(Ping& ping, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ping.isDone())
        if (std::chrono::steady_clock::now() > end) return false;
    return true;
}

/// Runs `body` in a child process and gives its exit status: 0 for what the test expects, 1 for a fault, 2 where the
/// system allows no way to arrange the case.
template <typename Body> int InAChild(Body body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

TEST(Pings, LoopbackAnswersInWholeMilliseconds) {
    Ping first("127.0.0.1"), second("127.0.0.1");
    if (!CanOpenAnIcmpSocket()) {
        // Nothing can be sent, so nothing finishes: the case of a system that lets this process ping in no way.
        EXPECT_FALSE(AnswersWithin(first, std::chrono::milliseconds(200)));
        EXPECT_EQ(first.time(), -1);
        return;
    }
    ASSERT_TRUE(AnswersWithin(second, std::chrono::seconds(2)));
    ASSERT_TRUE(AnswersWithin(first, std::chrono::seconds(2))) << "each ping finds its own echo";
    EXPECT_GE(first.time(), 0);
    EXPECT_LT(first.time(), 1000);
    EXPECT_EQ(first.ip(), "127.0.0.1");
}

TEST(Pings, TextsThatAreNoIpv4AddressNeverFinish) {
    for (const char* text : {"", "localhost", "::1", "127.0.0", "300.1.1.1"}) {
        Ping ping(text);
        EXPECT_FALSE(AnswersWithin(ping, std::chrono::milliseconds(20))) << text;
        EXPECT_EQ(ping.time(), -1) << text;
    }
}

bool NeverFinishes() {
    Ping ping("127.0.0.1");
    return !AnswersWithin(ping, std::chrono::milliseconds(50)) && ping.time() == -1;
}

TEST(Pings, WithoutANetworkTheEchoNeverComes) {
    // A network namespace of its own starts with its loopback down, so the send fails and nothing leaves the child.
    // Where no namespace may be made, the same ping with its sockets forbidden stands for it; that way is taken in any
    // case, so that it is known to work where it is needed.
    const int inItsOwnNetwork = InAChild([] {
        return !Testing::EnterANetworkOfItsOwn() ? 2 : NeverFinishes() ? 0 : 1;
    });
    if (inItsOwnNetwork != 2) {
        EXPECT_EQ(inItsOwnNetwork, 0) << "in a network of its own";
    }
    EXPECT_EQ(InAChild([] { return !Testing::ForbidIcmpSockets() ? 1
                                   : NeverFinishes()             ? 0
                                                                 : 1; }), 0)
        << "with its sockets forbidden";
}

/// In a network namespace of the child's own, with its loopback up and datagram echoes allowed to group 0: the path of
/// a system that lets unprivileged processes ping, which these machines, running as root, do not take by themselves.
/// Where no namespace may be made and the system's own setting allows no datagram socket, the ping takes what the
/// system does allow: the raw socket if this process may open one, else nothing, and then it never finishes.
int PingFromADatagramSocket() {
    if (Testing::EnterANetworkOfItsOwnAsItsOwnUser()) {
        const int range = open("/proc/sys/net/ipv4/ping_group_range", O_WRONLY | O_CLOEXEC);
        if (range < 0 || write(range, "0 0", 3) != 3) return 1;
        close(range);
        const int control = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq loopback{};
        std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
        loopback.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
        if (control < 0 || ioctl(control, SIOCSIFFLAGS, &loopback) != 0) return 1;
        close(control);
    }
    if (!Testing::CanOpenAnIcmpSocket()) return NeverFinishes() ? 0 : 1;
    Ping ping("127.0.0.1");
    return AnswersWithin(ping, std::chrono::seconds(2)) && ping.time() >= 0 ? 0 : 1;
}

TEST(Pings, ADatagramSocketFindsItsEchoByTheIdentifierTheSystemGaveIt) {
    EXPECT_EQ(InAChild(PingFromADatagramSocket), 0);
}

} // namespace
} // namespace Engine
