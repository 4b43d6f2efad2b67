/*
 * Turns the stored trace settings into a configured log. applyTraceOptions reads every value
 * first, falls back to defaultTraceLogPath when no file name is stored, and opens the file as its
 * last change to the log. traceStartBanner prints through whatever outputs are on by then, so it
 * leaves no trace before one is set up.
 */
#include "linkctl/trace/TraceOptions.h"

#include "linkctl/trace/CRegOptions.h"
#include "linkctl/trace/FileVersionInfo.h"
#include "linkctl/trace/OwnedCString.h"

#include "platform/win32/MessageBox.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace linkctl {

std::string defaultTraceLogPath() {
    namespace fs = std::filesystem;
    fs::path stateHome;
    // A variable set to an empty text counts as unset. With neither usable, the bare file name is
    // relative to the process's current directory.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
        stateHome = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        stateHome = fs::path(home) / ".local" / "state";
    else
        return "Linkbox.log";
    return (stateHome / "callwright" / "Linkbox.log").string();
}

namespace {

// Makes the default log's folder and every missing one above it (a state
// folder that does not exist yet), each readable by the user alone whatever
// the umask; folders that exist keep their modes. Failures show as the log
// file failing to open.
void makeDefaultLogFolder(const std::string& logPath) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(logPath).parent_path();
    if (folder.empty())
        return;
    fs::path made;
    // Works from the root down: for /home/u/.local, made becomes /, /home, /home/u and
    // /home/u/.local in turn. create_directory returns false without an error for a folder that
    // exists, so only folders made here have their mode set.
    for (const fs::path& part : folder) {
        made /= part;
        std::error_code error;
        if (fs::create_directory(made, error))
            fs::permissions(made, fs::perms::owner_all, error);
        else if (error)
            return;
    }
}

} // namespace

void applyTraceOptions(TraceLogToFile& log) {
    CRegOptions options;
    if (!options.Open(TraceOptionsKey, false, true))
        return;
    const bool debugOutput = options.GetDword(TraceOptionsSubKey, "EnableDebugOut", 0) != 0;
    const bool debugLog = options.GetDword(TraceOptionsSubKey, "EnableDebugLog", 0) != 0;
    const bool noMessageBoxes = options.GetDword(TraceOptionsSubKey, "DisableMessageBox", 0) != 0;
    const bool append = options.GetDword(TraceOptionsSubKey, "AppendToLog", 0) != 0;
    OwnedCString path(options.GetString(TraceOptionsSubKey, "LogFileName", nullptr));
    // Only the default path has its folder made, and only with logging on; a configured
    // LogFileName needs a folder that exists.
    if (path.isNull()) {
        path.Assign(defaultTraceLogPath().c_str());
        if (debugLog)
            makeDefaultLogFolder(path.get());
    }

    // The setters come before Open because Open prints a line, which then reaches the debugger
    // output too if that is on.
    log.SetCaption("Linkbox2 Internal Error");
    log.SetDebugOutput(debugOutput);
    log.SetMessageBoxes(!noMessageBoxes);
    // With debugLog off, Open returns true, so the box appears only when a file was asked for.
    if (!log.Open(debugLog, path.get(), append)) {
        win32::MessageBox("Unable to open log file '" + std::string(path.get()) +
                              "'. Logging is OFF",
                          "Linkbox", win32::MB_OK);
    }
}

void traceStartBanner(TraceLogToFile& log, const char* modulePath) {
    log.Print("-----------------------------------------\n");
    FileVersionInfo version;
    unsigned major = 0, minor = 0, build = 0, revision = 0;
    if (version.Load(modulePath) && version.GetFileVersion(&major, &minor, &build, &revision)) {
        log.Print("Initialize! %s v%d.%d.%d.%d\n", modulePath, static_cast<int>(major),
                  static_cast<int>(minor), static_cast<int>(build), static_cast<int>(revision));
        return;
    }
    log.Print("Initialize! Unknown version!\n");
}

} // namespace linkctl
