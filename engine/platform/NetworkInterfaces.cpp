#include "engine/platform/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Quenbrook {

bool HasActiveNetworkInterface() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool found = false;
    for (ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
        bool up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_LOOPBACK) == 0;
        bool addressed =
            i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        found = up && addressed;
    }
    freeifaddrs(interfaces);
    return found;
}

} // namespace Quenbrook
