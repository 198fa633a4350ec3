#pragma once

namespace Testing {

/// Whether this thread may open an ICMP datagram socket or a raw one: what a ping itself will look for.
bool CanOpenAnIcmpSocket();

/// Whether this thread may open an ICMP datagram socket, the unprivileged kind.
bool CanOpenAnIcmpDatagramSocket();

/// Moves the calling thread into a network namespace of its own, whose loopback is down, so that nothing it sends
/// leaves it; false where the system does not let this process make one.
bool EnterANetworkOfItsOwn();

/// The same, for a process of one thread that may not make a network namespace by itself: in a user namespace of its
/// own, where it is user and group 0 with the rights over that network; false where the system allows neither.
bool EnterANetworkOfItsOwnAsItsOwnUser();

/// Forbids the calling thread, for the rest of its life, to open ICMP sockets, of either kind: a ping made on it can
/// send nothing. It needs no privilege, so it serves where no network namespace may be made. False if the system
/// refused the filter.
bool ForbidIcmpSockets();

/// Leaves the calling thread with no echo to wait for: in a network namespace of its own if one can be made, else with
/// ICMP sockets forbidden. False only where the system allows neither.
bool Unplug();

} // namespace Testing
