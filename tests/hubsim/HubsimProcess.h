#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hubsim::test {

// hubsim as a real process on loopback, on ports the system picks; the ports
// are read from the line it prints once it listens, so nothing races. The
// destructor stops it (SIGTERM, then SIGKILL after a bound) and removes the
// configuration file it was given.
class HubsimProcess {
public:
    // An empty configuration text means the built-in demo world. With a log
    // path, what hubsim logs is added to that file instead of the test's own.
    explicit HubsimProcess(const std::string& configText = {},
                           const std::vector<std::string>& extraArguments = {},
                           const std::string& logPath = {});
    ~HubsimProcess();

    HubsimProcess(const HubsimProcess&) = delete;
    HubsimProcess& operator=(const HubsimProcess&) = delete;

    bool isRunning() const { return m_pid > 0 && m_hubPort != 0; }
    const std::string& error() const { return m_error; }
    std::uint16_t hubPort() const { return m_hubPort; }
    std::uint16_t controlPort() const { return m_controlPort; }
    pid_t pid() const { return m_pid; }

    // Stops the process and returns its exit status (-1 when it had to be killed).
    int stop(int signal = 15);

private:
    bool readPorts(int fd);

    pid_t m_pid = -1;
    std::uint16_t m_hubPort = 0;
    std::uint16_t m_controlPort = 0;
    std::string m_configPath;
    std::string m_error;
};

// Where the hubsim executable was built.
std::string hubsimExecutable();

// Runs a program (arguments[0] its path) to its end: its exit code, or -1
// when it could not start or did not exit normally.
int runProgram(std::vector<std::string> arguments);

} // namespace hubsim::test
