/*
 * Serves snapshots of one hive file and rewrites the file under a lock. A read goes from stat to
 * the cache and reaches load only when nothing is cached or the identity differs. An update goes
 * through load even when the identity matches, applies the change to a copy of the tree, formats
 * it, replaces the file and stores the result in the cache. Snapshots are filled in before they
 * are shared as const, so a reader keeps a consistent tree while a newer one takes its place.
 */
#include "platform/registry/HiveFile.h"

#include "platform/registry/HiveAccess.h"
#include "platform/registry/HiveCache.h"
#include "platform/registry/HiveReplacement.h"
#include "platform/registry/HiveText.h"
#include "platform/registry/FileLock.h"
#include "platform/registry/SystemError.h"
#include "platform/registry/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace registry {
namespace {

std::shared_ptr<const HiveSnapshot> unreadable(LONG error)
{
    auto snapshot = std::make_shared<HiveSnapshot>();
    snapshot->state = HiveSnapshot::State::Unreadable;
    snapshot->readError = error;
    return snapshot;
}

// Reads to the end; `expected` (the size fstat gave) saves regrowing the text.
bool readAll(int fd, off_t expected, std::string& text)
{
    // The extra byte leaves room for the read that meets the end: for 100 expected bytes the text
    // starts at 101, reads fill 100, the next one returns 0 and the text shrinks to 100. A file
    // that has grown meanwhile carries on into the doubling below.
    text.resize(static_cast<std::size_t>(expected > 0 ? expected : 0) + 1);
    std::size_t used = 0;
    while (true) {
        // A read into zero bytes would return 0 and pass for the end of the file, so there must be
        // free space before the call.
        if (used == text.size())
            text.resize(text.size() * 2);
        const ssize_t count = ::read(fd, text.data() + used, text.size() - used);
        if (count == 0) {
            text.resize(used);
            return true;
        }
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        used += static_cast<std::size_t>(count);
    }
}

void reportCorrupt(const std::string& file, const RegFileError& error)
{
    // One write, so that lines from several threads do not mix.
    const std::string line = "registry: " + file + ":" + std::to_string(error.line) + ": " +
                             error.message +
                             "; the hive reads as empty and is not written until it is repaired\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace

// The file as it is now, with the status it was read at (none when missing).
struct HiveFile::Loaded {
    std::shared_ptr<const HiveSnapshot> snapshot;
    std::optional<struct stat> status;
};

HiveFile::HiveFile(HiveLocation location)
    : m_location(std::move(location))
{
}

std::shared_ptr<const HiveSnapshot> HiveFile::read() const
{
    struct stat status {};
    if (::stat(m_location.file.c_str(), &status) != 0) {
        // ENOTDIR means that part of the path is not a folder, so no hive can be there either;
        // both cases read as an empty hive, not as an error.
        if (errno == ENOENT || errno == ENOTDIR)
            return missing();
        return unreadable(registryErrorFromErrno(errno, ERROR_CANTREAD));
    }
    const auto cached = HiveCache::instance().find(m_location.file);
    if (cached && cached->identity == FileIdentity::of(status))
        return cached->snapshot;
    return load().snapshot;
}

LONG HiveFile::update(const Change& change) const
{
    // The folder comes first because the lock file is created beside the hive, and acquire creates
    // no folders.
    if (const LONG result = ensureHiveFolder(m_location); result != ERROR_SUCCESS)
        return result;
    if (const LONG result = checkHiveWritable(m_location); result != ERROR_SUCCESS)
        return result;
    FileLock lock;
    if (const LONG result = lock.acquire(m_location.lockFile(), m_location.fileMode());
        result != ERROR_SUCCESS)
        return result;

    // Loaded under the lock, which is held until return, so the change builds on what the last
    // writer that took the lock left behind.
    const Loaded current = load();
    switch (current.snapshot->state) {
    // Stopping here keeps the bytes of a damaged file from being replaced by the empty tree that
    // stands in for them.
    case HiveSnapshot::State::Corrupt:
        return ERROR_REGISTRY_CORRUPT;
    case HiveSnapshot::State::Unreadable:
        return current.snapshot->readError;
    // A missing hive continues with an empty root, and the replacement below creates the file.
    case HiveSnapshot::State::Missing:
    case HiveSnapshot::State::Parsed:
        break;
    }

    auto next = std::make_shared<HiveSnapshot>();
    next->state = HiveSnapshot::State::Parsed;
    // Copies the whole tree, since readers in other threads may still hold the cached one.
    next->root = current.snapshot->root;
    bool changed = false;
    // Success without a change returns before the file is touched, so its identity and the cached
    // snapshot stay valid.
    if (const LONG result = change(next->root, changed); result != ERROR_SUCCESS || !changed)
        return result;
    next->text = formatHive(m_location.rootName(), next->root);

    FileIdentity written;
    const struct stat* previous = current.status ? &*current.status : nullptr;
    if (const LONG result = replaceHiveFile(m_location, next->text, previous, written);
        result != ERROR_SUCCESS)
        return result;
    // Caching the new tree under the identity just written lets the next read match by stat alone,
    // without parsing.
    HiveCache::instance().store(m_location.file, written, std::move(next));
    return ERROR_SUCCESS;
}

// Reads the whole file through one descriptor, so that the bytes and the
// identity they are cached under belong to the same version.
HiveFile::Loaded HiveFile::load() const
{
    UniqueFd fd(::open(m_location.file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.isOpen()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {missing(), std::nullopt};
        return {unreadable(registryErrorFromErrno(errno, ERROR_CANTREAD)), std::nullopt};
    }
    struct stat status {};
    std::string text;
    if (::fstat(fd.get(), &status) != 0 || !readAll(fd.get(), status.st_size, text))
        return {unreadable(registryErrorFromErrno(errno, ERROR_CANTREAD)), std::nullopt};
    const FileIdentity identity = FileIdentity::of(status);

    // Unchanged bytes under a new identity (a rewrite with the same content,
    // or a cache that was filled through another path) need no new parse.
    const auto cached = HiveCache::instance().find(m_location.file);
    // Snapshots in these two states hold no text read from a file, so an empty file must not match
    // them.
    if (cached && cached->snapshot->state != HiveSnapshot::State::Missing &&
        cached->snapshot->state != HiveSnapshot::State::Unreadable &&
        cached->snapshot->text == text) {
        // The same snapshot under the new identity lets later reads stop at the stat comparison
        // again.
        HiveCache::instance().store(m_location.file, identity, cached->snapshot);
        return {cached->snapshot, status};
    }
    return {parse(std::move(text), identity), status};
}

std::shared_ptr<const HiveSnapshot> HiveFile::parse(std::string text,
                                                    const FileIdentity& identity) const
{
    auto snapshot = std::make_shared<HiveSnapshot>();
    auto parsed = parseHive(m_location.rootName(), text);
    if (auto* root = std::get_if<HiveKey>(&parsed)) {
        snapshot->state = HiveSnapshot::State::Parsed;
        snapshot->root = std::move(*root);
    } else {
        snapshot->state = HiveSnapshot::State::Corrupt;
        snapshot->root.name = std::string(m_location.rootName());
        // Two threads can parse the same version at once; the cache lets just one of them print
        // the report.
        if (HiveCache::instance().isFirstReport(m_location.file, identity))
            reportCorrupt(m_location.file, std::get<RegFileError>(parsed));
    }
    snapshot->text = std::move(text);
    // Corrupt results are stored too, so the next read of the same version does not parse it
    // again.
    HiveCache::instance().store(m_location.file, identity, snapshot);
    return snapshot;
}

std::shared_ptr<const HiveSnapshot> HiveFile::missing() const
{
    // Not stored in the cache: without a file there is no identity to keep it under.
    auto snapshot = std::make_shared<HiveSnapshot>();
    snapshot->root.name = std::string(m_location.rootName());
    return snapshot;
}

} // namespace registry
