#include "platform/registry/FileLock.h"

#include "platform/registry/SystemError.h"

#include <fcntl.h>
#include <sys/file.h>

namespace registry {

LONG FileLock::acquire(const std::string& path, mode_t mode)
{
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!fd.isOpen())
        return registryErrorFromErrno(errno, ERROR_CANTWRITE);
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return registryErrorFromErrno(errno, ERROR_CANTWRITE);
    }
    m_fd = std::move(fd);
    return ERROR_SUCCESS;
}

} // namespace registry
