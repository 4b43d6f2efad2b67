#pragma once

// Whether this process may write a hive.
//
// The file's and its folder's permissions decide, as seen by the effective
// user. Permission bits are honoured even for a privileged process: a hive
// file, or a folder, that nobody may write is read-only to root as well,
// because root would otherwise replace the file by rename and so ignore the
// administrator's intent. That is also what makes "access denied" testable
// when tests run as root.

#include "platform/registry/HiveLocation.h"
#include "platform/win32/WinError.h"

namespace registry {

// ERROR_SUCCESS, ERROR_ACCESS_DENIED, or ERROR_CANTWRITE for a hive path that
// is not a regular file.
LONG checkHiveWritable(const HiveLocation& hive);

// Creates the hive's folder, and any missing folder above it, when missing.
LONG ensureHiveFolder(const HiveLocation& hive);

} // namespace registry
