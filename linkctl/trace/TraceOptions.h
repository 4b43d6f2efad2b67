#pragma once

// Where the trace log's settings live and how the module applies them at its
// start. The registry is read once per process; nothing is written back.

#include "linkctl/trace/TraceLogToFile.h"

#include <string>

namespace linkctl {

// The key of the trace options and its subkey, which holds the DWORD values
// "EnableDebugOut", "EnableDebugLog", "DisableMessageBox", "AppendToLog" (each
// on when non-zero, default 0) and the text "LogFileName".
inline constexpr char TraceOptionsKey[] =
    "HKEY_LOCAL_MACHINE\\Software\\Orvane Systems\\Hubline\\Linkbox";
inline constexpr char TraceOptionsSubKey[] = "DebugLog";
// The log file when "LogFileName" is missing: the user's own, in the user's
// state folder ($XDG_STATE_HOME, default ~/.local/state) under "callwright",
// so that users of one machine neither share nor clobber one file. The folder
// is made (readable by the user alone) when the log is opened there.
std::string defaultTraceLogPath();

// Reads the trace options and sets log up from them: caption, debug output,
// message boxes and the log file. When the file cannot be opened, says so in
// a message box whatever the message-box setting. When the key cannot be
// opened, log is left as it is.
void applyTraceOptions(TraceLogToFile& log);

// The start-up banner: a line of hyphens, then "Initialize!" with the module's
// path and the file version read from the module file.
void traceStartBanner(TraceLogToFile& log, const char* modulePath);

} // namespace linkctl
