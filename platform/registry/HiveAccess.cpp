#include "platform/registry/HiveAccess.h"

#include "platform/registry/SystemError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace registry {
namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

bool mayWrite(const std::string& path, const struct stat& status, int how)
{
    return (status.st_mode & kAnyWriteBit) != 0 &&
           faccessat(AT_FDCWD, path.c_str(), how, AT_EACCESS) == 0;
}

std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

LONG checkHiveWritable(const HiveLocation& hive)
{
    struct stat status {};
    if (::stat(hive.file.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return ERROR_CANTWRITE;
        if (!mayWrite(hive.file, status, W_OK))
            return ERROR_ACCESS_DENIED;
    } else if (errno != ENOENT) {
        return registryErrorFromErrno(errno, ERROR_CANTWRITE);
    }
    // The file is replaced by rename, so its folder must be writable too; when
    // the folder is still missing, the nearest existing one must let us create it.
    std::string folder = hive.folder();
    while (::stat(folder.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return registryErrorFromErrno(errno, ERROR_CANTWRITE);
        const std::string parent = parentOf(folder);
        if (parent == folder)
            return ERROR_CANTWRITE;
        folder = parent;
    }
    if (!S_ISDIR(status.st_mode))
        return ERROR_CANTWRITE;
    return mayWrite(folder, status, W_OK | X_OK) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG ensureHiveFolder(const HiveLocation& hive)
{
    const std::string folder = hive.folder();
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? ERROR_SUCCESS : ERROR_CANTWRITE;
    // Create from the top down, each missing folder with the hive's folder mode.
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), hive.folderMode()) == 0)
            ::chmod(part.c_str(), hive.folderMode()); // exactly, whatever the umask
        else if (errno != EEXIST)
            return registryErrorFromErrno(errno, ERROR_CANTWRITE);
        if (slash == std::string::npos)
            return ERROR_SUCCESS;
    }
}

} // namespace registry
