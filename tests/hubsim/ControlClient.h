#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace hubsim::test {

using namespace std::chrono_literals;

struct ControlAnswer {
    bool ok = false;
    std::string text;               // after "OK " or "ERR "
    std::vector<std::string> lines; // data lines, without their two leading blanks

    std::string describe() const { return (ok ? "OK " : "ERR ") + text; }
};

// A client of hubsim's control port on 127.0.0.1. Trace lines that arrive in
// between are kept apart. Every wait has a bound.
class ControlClient {
public:
    explicit ControlClient(std::uint16_t port);
    ~ControlClient();

    ControlClient(const ControlClient&) = delete;
    ControlClient& operator=(const ControlClient&) = delete;

    bool isConnected() const { return m_fd >= 0; }
    // Sends one command and waits for its answer; ok = false and text
    // "(no answer)" when none came in time.
    ControlAnswer command(const std::string& line, std::chrono::milliseconds timeout = 5s);
    // The next trace line (without "TRACE "), or "" when none came in time.
    std::string nextTrace(std::chrono::milliseconds timeout = 5s);
    // The users of the desks hubsim holds back, as `sessions` marks them.
    std::vector<std::string> heldUsers();
    // The bytes hubsim keeps waiting for a session ("s1"), as `sessions`
    // lists them; 0 when the session is not there.
    std::size_t waiting(const std::string& session);

private:
    bool readLine(std::string& line, std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    std::string m_input;
    std::deque<std::string> m_trace;
};

} // namespace hubsim::test
