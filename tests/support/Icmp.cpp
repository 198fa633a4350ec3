#include "tests/support/Icmp.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

bool CanOpenAnIcmpSocket() {
    for (const int kind : {SOCK_DGRAM, SOCK_RAW})
        if (const int probe = socket(AF_INET, kind, IPPROTO_ICMP); probe >= 0) {
            close(probe);
            return true;
        }
    return false;
}

} // namespace Testing
