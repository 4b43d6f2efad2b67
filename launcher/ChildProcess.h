#pragma once

// Starting one program and waiting for its end, as the launcher does with each
// desk build.
//
// The program gets its path as the whole command line (no arguments), the
// launcher's environment and working folder, its standard input and outputs,
// and nothing else: no further descriptors, and default signal handling with
// nothing blocked, whatever the launcher inherited.
//
// A program killed by a signal ends with 128 plus the signal's number, as a
// shell reports it: a non-zero code, so the launcher starts it again, as it
// does on Windows with a desk that the system ended with an exception code.

#include <filesystem>

enum class ChildEnd {
    NotStarted,      // the program could not be started
    WaitFailed,      // waiting for its end failed
    ExitCodeUnknown, // it ended, but how could not be told
    Exited,          // it ended with exitCode
};

struct ChildResult {
    ChildEnd end = ChildEnd::NotStarted;
    int exitCode = 0;
};

// Blocks until the program has ended.
ChildResult runToEnd(const std::filesystem::path& program);
