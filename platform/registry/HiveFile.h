#pragma once

// Reading and changing one hive file.
//
// Reads come from the process's cache while the file's identity (device,
// inode, size, modification time in nanoseconds) is unchanged, so a read
// costs one stat. A change takes the hive's lock, reads the file afresh,
// applies itself to what the file holds now, and replaces the file
// atomically: written to a temporary file in the same folder, flushed with
// fsync, renamed over the hive. Two processes changing different values at
// the same time therefore both keep theirs, and a process killed at any point
// leaves the old hive or the new one. (After a power cut the rename itself may
// be lost; the old hive then stands, never a torn one.)
//
// A file that does not parse reads as an empty hive and is never written;
// stderr names the file and the wrong line, once per version of the file.
//
// Thread contract: a value type; any thread, any number of instances.

#include "platform/registry/FileIdentity.h"
#include "platform/registry/HiveLocation.h"
#include "platform/registry/HiveSnapshot.h"
#include "platform/win32/WinError.h"

#include <functional>
#include <memory>

namespace registry {

class HiveFile {
public:
    explicit HiveFile(HiveLocation location);

    const HiveLocation& location() const { return m_location; }

    std::shared_ptr<const HiveSnapshot> read() const;

    // Applies `change` to the hive as the file holds it under the lock. The
    // change returns ERROR_SUCCESS and sets `changed` when there is something
    // to write; any other result is passed back and nothing is written.
    using Change = std::function<LONG(HiveKey& root, bool& changed)>;
    LONG update(const Change& change) const;

private:
    struct Loaded;
    Loaded load() const;
    std::shared_ptr<const HiveSnapshot> missing() const;
    std::shared_ptr<const HiveSnapshot> parse(std::string text, const FileIdentity& identity) const;

    HiveLocation m_location;
};

} // namespace registry
