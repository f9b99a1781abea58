#pragma once

namespace Quenbrook {

// True when an interface other than loopback is up and has an IPv4 or IPv6
// address: the best a desktop can say about "the network is reachable"
// without sending anything.
bool HasActiveNetworkInterface();

} // namespace Quenbrook
