#pragma once

// Which version of a file is on disk: a cached parse of a hive stays good
// while the file's identity is unchanged. Writers of this layer give every new
// version a later modification time than the one before, even within one tick
// of the file system's clock, so a new version never looks like an old one.

#include <sys/stat.h>
#include <sys/types.h>

namespace registry {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    static FileIdentity of(const struct stat& status);

    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

inline FileIdentity FileIdentity::of(const struct stat& status)
{
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

} // namespace registry
