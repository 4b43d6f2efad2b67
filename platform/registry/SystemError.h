#pragma once

// The registry's error code for a failed file operation.

#include "platform/win32/WinError.h"

#include <cerrno>

namespace registry {

// Permission problems answer "access denied", as for a user without rights on
// Windows; anything else gives the fallback (such as ERROR_CANTWRITE).
inline LONG registryErrorFromErrno(int error, LONG fallback)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_OUTOFMEMORY;
    default:
        return fallback;
    }
}

} // namespace registry
