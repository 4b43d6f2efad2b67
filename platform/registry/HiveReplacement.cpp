/*
 * Writes the new text beside the hive and renames it into place, so whoever opens the hive's path
 * gets the old file or the finished new one. replaceHiveFile() picks the permissions and removes
 * the temporary file on failure; writeTemporary() completes owner, mode, bytes, time and flush
 * before the rename may happen.
 */
#include "platform/registry/HiveReplacement.h"

#include "platform/registry/SystemError.h"
#include "platform/registry/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace registry {
namespace {

// write() may take fewer bytes than offered, so the text shrinks by what was taken until none is
// left. On false, errno still holds the reason.
bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool isLater(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The carry keeps tv_nsec in range: 5 s and 999999999 ns become 6 s and 0 ns.
struct timespec oneNanosecondAfter(struct timespec time)
{
    if (++time.tv_nsec == 1000000000) {
        time.tv_nsec = 0;
        ++time.tv_sec;
    }
    return time;
}

// The file system's clock ticks coarsely, so two versions written within one
// tick would share a modification time; the cache must tell them apart.
bool makeLaterThan(int fd, const struct stat* previous, struct stat& status)
{
    if (!previous || isLater(status.st_mtim, previous->st_mtim))
        return true;
    // UTIME_OMIT leaves the access time alone. The second fstat picks up the time as the file
    // system stored it.
    const struct timespec times[2] = {{0, UTIME_OMIT}, oneNanosecondAfter(previous->st_mtim)};
    return ::futimens(fd, times) == 0 && ::fstat(fd, &status) == 0;
}

LONG writeTemporary(const std::string& path, std::string_view text, mode_t mode,
                    const struct stat* previous, FileIdentity& written)
{
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!fd.isOpen())
        return registryErrorFromErrno(errno, ERROR_CANTWRITE);
    if (previous) {
        // Best effort: only a privileged process may give the file to another owner.
        [[maybe_unused]] const int ignored = ::fchown(fd.get(), previous->st_uid, previous->st_gid);
    }
    struct stat status {};
    // fchmod is needed because open() applies the umask and leaves the mode of an existing file as
    // it was. The time is adjusted after the last write, which would change it again, and fsync
    // follows both.
    if (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), text) ||
        ::fstat(fd.get(), &status) != 0 || !makeLaterThan(fd.get(), previous, status) ||
        ::fsync(fd.get()) != 0)
        return registryErrorFromErrno(errno, ERROR_CANTWRITE);
    written = FileIdentity::of(status);
    return ERROR_SUCCESS;
}

} // namespace

LONG replaceHiveFile(const HiveLocation& hive, std::string_view text,
                     const struct stat* previous, FileIdentity& written)
{
    const std::string temporary = hive.temporaryFile();
    // The mask drops the file type bits: 0100600 becomes 0600.
    const mode_t mode = previous ? (previous->st_mode & 07777) : hive.fileMode();
    // written is filled in before the rename, so it describes the hive only when the result is
    // ERROR_SUCCESS.
    LONG result = writeTemporary(temporary, text, mode, previous, written);
    if (result == ERROR_SUCCESS && ::rename(temporary.c_str(), hive.file.c_str()) != 0)
        result = registryErrorFromErrno(errno, ERROR_CANTWRITE);
    if (result != ERROR_SUCCESS)
        ::unlink(temporary.c_str());
    return result;
}

} // namespace registry
