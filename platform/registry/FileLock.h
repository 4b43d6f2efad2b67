#pragma once

// An exclusive advisory lock (flock) on a lock file beside a hive, held for
// the object's lifetime. Writers in every process take it before they read
// the hive they are about to change; readers never need it, since a hive file
// is only ever replaced whole. The system drops the lock when its holder dies.

#include "platform/registry/UniqueFd.h"
#include "platform/win32/WinError.h"

#include <sys/types.h>

#include <string>

namespace registry {

class FileLock {
public:
    // Opens the lock file (created with the mode when missing) and blocks
    // until the lock is held. ERROR_SUCCESS or the error that prevented it.
    LONG acquire(const std::string& path, mode_t mode);

private:
    UniqueFd m_fd;
};

} // namespace registry
