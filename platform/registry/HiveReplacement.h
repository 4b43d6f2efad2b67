#pragma once

// Replaces a hive file as one step: the new text goes to a temporary file in
// the same folder, is flushed to disk, and is renamed over the hive. Callers
// hold the hive's lock, so the temporary file has a fixed name: one left by a
// writer that was killed is simply overwritten by the next.

#include "platform/registry/FileIdentity.h"
#include "platform/registry/HiveLocation.h"
#include "platform/win32/WinError.h"

#include <sys/stat.h>

#include <string_view>

namespace registry {

// previous: the status of the file being replaced, or null when there is
// none. The new file keeps its permissions and, where the process may, its
// owner, and gets a later modification time. written: the new file's identity.
LONG replaceHiveFile(const HiveLocation& hive, std::string_view text,
                     const struct stat* previous, FileIdentity& written);

} // namespace registry
