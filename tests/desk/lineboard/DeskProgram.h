#pragma once

// A build of the desk program started with the test's environment (its
// registry, its working folder, its display); ended by SIGTERM, as a
// session's end would, and killed if it does not go within a bound.

#include <sys/types.h>

class DeskProgram {
public:
    explicit DeskProgram(const char* path);
    ~DeskProgram();
    DeskProgram(const DeskProgram&) = delete;
    DeskProgram& operator=(const DeskProgram&) = delete;

    bool isRunning() const { return m_pid > 0; }
    void stop();

private:
    bool waitForExit(int timeoutMs);

    pid_t m_pid = -1;
};
