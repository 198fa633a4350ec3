/*
 * Finds out whether ICMP sockets can be opened, and takes the network away from a thread. The
 * probes open a socket and close it again. Isolation works either through a new network namespace,
 * if need be inside a new user namespace, or through a seccomp filter that makes the socket call
 * fail. Nothing here restores the earlier state, so callers should use a thread or process they
 * can give up.
 */
#include "tests/support/Icmp.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <string>

namespace Testing {
namespace {

bool CanOpen(int kind) {
    const int probe = socket(AF_INET, kind, IPPROTO_ICMP);
    if (probe < 0) return false;
    close(probe);
    return true;
}

#if defined(__x86_64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "the ICMP filter of the tests knows this architecture's system calls only on x86-64 and AArch64"
#endif

// Gives the offset of an argument's low word, which comes first in its 64 bits on these
// little-endian systems. The arguments start at byte 16, so Argument(2) is 32.
constexpr unsigned Argument(int index) {
    return offsetof(seccomp_data, args) + index * sizeof(seccomp_data::args[0]);
}

bool WriteWhole(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0) return false;
    // The kernel wants an ID map in a single write, so a short write counts as failure and is not
    // continued.
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(file);
    return written;
}

} // namespace

bool CanOpenAnIcmpSocket() {
    return CanOpen(SOCK_DGRAM) || CanOpen(SOCK_RAW);
}

bool CanOpenAnIcmpDatagramSocket() {
    return CanOpen(SOCK_DGRAM);
}

bool EnterANetworkOfItsOwn() {
    return unshare(CLONE_NEWNET) == 0;
}

bool EnterANetworkOfItsOwnAsItsOwnUser() {
    if (EnterANetworkOfItsOwn()) return true;
    // The IDs are read before unshare, because in the new namespace they show as the overflow ID
    // until mapped. "0 1000 1" maps ID 0 inside to 1000 outside, for a range of one.
    const std::string user = "0 " + std::to_string(getuid()) + " 1", group = "0 " + std::to_string(getgid()) + " 1";
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    // The groups of a user namespace may be mapped only once setgroups is refused in it.
    return WriteWhole("/proc/self/setgroups", "deny") && WriteWhole("/proc/self/uid_map", user) &&
           WriteWhole("/proc/self/gid_map", group);
}

// In each test a match jumps over the ALLOW below it to the next load. The architecture is checked
// first because call numbers differ between architectures.
bool ForbidIcmpSockets() {
    // socket(AF_INET, any type, IPPROTO_ICMP) fails with EPERM; every other call passes. The low words of the
    // arguments are enough: the domain and the protocol are ints.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Argument(0)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Argument(2)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, IPPROTO_ICMP, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
    };
    // An unprivileged thread may install a filter only after it gives up gaining privileges, so
    // prctl must come first; that step can't be undone.
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    // Without flags the filter binds this thread alone (and the threads it starts later).
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

bool Unplug() {
    // The filter is installed only if the namespace can't be made.
    return EnterANetworkOfItsOwn() || ForbidIcmpSockets();
}

} // namespace Testing
