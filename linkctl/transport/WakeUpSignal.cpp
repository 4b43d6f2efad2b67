/*
 * An eventfd counter holds the wake-up: signal adds one, and a single read in drain sets it back
 * to zero.
 */
#include "linkctl/transport/WakeUpSignal.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace linkctl {

WakeUpSignal::WakeUpSignal()
    : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeUpSignal::~WakeUpSignal() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeUpSignal::signal() {
    if (m_fd < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter (EAGAIN) is signalled already.
    while (::write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void WakeUpSignal::drain() {
    if (m_fd < 0)
        return;
    std::uint64_t count = 0;
    // With nothing signalled the non-blocking read fails with EAGAIN, which ends the loop.
    while (::read(m_fd, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

} // namespace linkctl
