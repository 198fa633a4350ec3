#pragma once

namespace Testing {

/// Whether this process may open an ICMP datagram socket or a raw one: what a ping itself will look for.
bool CanOpenAnIcmpSocket();

} // namespace Testing
