#include "linkctl/transport/Winsock.h"

#include <atomic>

namespace linkctl {

namespace {

std::atomic<LONG> s_refCount{0};

} // namespace

int WinsockStartup() {
    // The first user would start the library here; POSIX sockets have nothing to start.
    s_refCount.fetch_add(1);
    return 0;
}

void WinsockCleanup() {
    LONG count = s_refCount.load();
    while (count > 0 && !s_refCount.compare_exchange_weak(count, count - 1)) {
    }
    // The last user would clean the library up here; there is nothing to clean.
}

LONG WinsockRefCount() {
    return s_refCount.load();
}

} // namespace linkctl
