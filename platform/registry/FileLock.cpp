#include "platform/registry/FileLock.h"

#include "platform/registry/SystemError.h"

#include <fcntl.h>
#include <sys/file.h>

namespace registry {
namespace {

// flock needs no write access to the file: a lock file that another user made
// (root's, mode 0644) still serves a user who may write the hive itself.
int openLockFile(const std::string& path, mode_t mode)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0 || errno != EACCES)
        return fd;
    const int readOnly = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (readOnly < 0)
        errno = EACCES; // the first refusal is the one that says why
    return readOnly;
}

} // namespace

LONG FileLock::acquire(const std::string& path, mode_t mode)
{
    UniqueFd fd(openLockFile(path, mode));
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
