#pragma once

// A second handle of a socket that someone else owns, closed with this object.
// The read thread reads through one: the owner's shutdown still ends the
// connection for it, but the owner's close cannot hand the handle's number to
// a newer socket while the read thread still waits on it.
//
// Thread contract: one owner at a time; moves hand it over.

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace linkctl {

class SocketHandleCopy {
public:
    SocketHandleCopy() = default;
    // Invalid when the handle cannot be duplicated.
    explicit SocketHandleCopy(int socket)
        : m_handle(socket < 0 ? -1 : ::fcntl(socket, F_DUPFD_CLOEXEC, 0)) {}
    SocketHandleCopy(SocketHandleCopy&& other) noexcept
        : m_handle(std::exchange(other.m_handle, -1)) {}
    SocketHandleCopy& operator=(SocketHandleCopy&& other) noexcept {
        SocketHandleCopy old(std::move(*this));
        m_handle = std::exchange(other.m_handle, -1);
        return *this;
    }
    ~SocketHandleCopy() {
        if (m_handle >= 0)
            ::close(m_handle);
    }

    int get() const { return m_handle; }

private:
    int m_handle = -1;
};

} // namespace linkctl
