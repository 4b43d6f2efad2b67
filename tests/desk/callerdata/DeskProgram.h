#pragma once

// Another real desk: the Scora_EN program in a process of its own, started
// with the user's stored settings of the test's registry (so it takes the
// road back to the remembered show as it starts), headless, in a folder of
// its own. The destructor stops it (SIGTERM, then SIGKILL after a bound).

#include <QString>

#include <sys/types.h>

namespace callerdata_testing {

class DeskProgram {
public:
    explicit DeskProgram(const QString& folder);
    ~DeskProgram();

    DeskProgram(const DeskProgram&) = delete;
    DeskProgram& operator=(const DeskProgram&) = delete;

    bool isRunning() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

} // namespace callerdata_testing
