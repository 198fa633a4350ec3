#include "engine/net/Ping.h"
#include "tests/support/Icmp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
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

TEST(Pings, LoopbackAnswersInWholeMilliseconds) {
    if (!CanOpenAnIcmpSocket()) GTEST_SKIP() << "this process may open neither an ICMP datagram socket nor a raw one";
    Ping first("127.0.0.1"), second("127.0.0.1");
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

TEST(Pings, WithoutANetworkTheEchoNeverComes) {
    if (!CanOpenAnIcmpSocket()) GTEST_SKIP() << "this process may open neither an ICMP datagram socket nor a raw one";
    // A network namespace of its own starts with its loopback down, so nothing leaves the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNET) != 0) _exit(2);
        Ping ping("127.0.0.1");
        _exit(!AnswersWithin(ping, std::chrono::milliseconds(50)) && ping.time() == -1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this process may not make a network namespace";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

/// In a network namespace of the child's own, with its loopback up and datagram echoes allowed to group 0: the path of
/// a system that lets unprivileged processes ping, which these machines, running as root, do not take by themselves.
int PingFromADatagramSocket() {
    if (unshare(CLONE_NEWNET) != 0) return 2;
    const int range = open("/proc/sys/net/ipv4/ping_group_range", O_WRONLY | O_CLOEXEC);
    if (range < 0 || write(range, "0 0", 3) != 3) return 2;
    close(range);
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    loopback.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    if (control < 0 || ioctl(control, SIOCSIFFLAGS, &loopback) != 0) return 2;
    close(control);
    const int probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (probe < 0) return 2;
    close(probe);
    Ping ping("127.0.0.1");
    return AnswersWithin(ping, std::chrono::seconds(2)) && ping.time() >= 0 ? 0 : 1;
}

TEST(Pings, ADatagramSocketFindsItsEchoByTheIdentifierTheSystemGaveIt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(PingFromADatagramSocket());
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this process may not make a network namespace with datagram echoes";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace Engine
