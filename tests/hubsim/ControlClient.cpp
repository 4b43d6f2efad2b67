/*
 * Talks to the control port over a blocking TCP socket, one text line per command. Received bytes
 * collect in m_input, readLine cuts them into lines, and command and nextTrace sort those lines by
 * their prefix. Trace lines met while waiting for an answer go to m_trace, where nextTrace looks
 * first. heldUsers and waiting are built on the rows of the sessions command. Each wait works
 * against a deadline fixed at its start, so a stream of other lines cannot extend it.
 */
#include "tests/hubsim/ControlClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace hubsim::test {

ControlClient::ControlClient(std::uint16_t port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // After a failed connect the descriptor is closed and set to -1, the one value by which
    // isConnected, command, readLine and the destructor recognize a missing link.
    if (m_fd >= 0 &&
        ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ControlClient::~ControlClient() {
    if (m_fd >= 0)
        ::close(m_fd);
}

ControlAnswer ControlClient::command(const std::string& line, std::chrono::milliseconds timeout) {
    ControlAnswer answer;
    const std::string text = line + "\n";
    // A short send counts as a failure, since the rest of the line is not retried. MSG_NOSIGNAL
    // turns a write to a closed link into an error instead of a SIGPIPE that would end the test
    // program.
    if (m_fd < 0 ||
        ::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size())) {
        answer.text = "(cannot send)";
        return answer;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string reply;
    // Data rows pile up until an OK or ERR line ends the answer. A line of any other form is
    // skipped.
    while (readLine(reply, deadline)) {
        if (reply.rfind("TRACE ", 0) == 0) {
            m_trace.push_back(reply.substr(6));
        } else if (reply.rfind("  ", 0) == 0) {
            answer.lines.push_back(reply.substr(2));
        } else if (reply == "OK" || reply.rfind("OK ", 0) == 0) {
            answer.ok = true;
            // A bare "OK" has nothing after it and gives "", while "OK 7" gives "7".
            answer.text = reply.size() > 3 ? reply.substr(3) : "";
            return answer;
        } else if (reply.rfind("ERR", 0) == 0) {
            answer.text = reply.size() > 4 ? reply.substr(4) : "";
            return answer;
        }
    }
    answer.text = "(no answer)";
    return answer;
}

std::string ControlClient::nextTrace(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    // A trace line already queued is returned without touching the socket.
    while (m_trace.empty() && readLine(line, deadline)) {
        if (line.rfind("TRACE ", 0) == 0)
            m_trace.push_back(line.substr(6));
    }
    if (m_trace.empty())
        return {};
    line = m_trace.front();
    m_trace.pop_front();
    return line;
}

std::vector<std::string> ControlClient::heldUsers() {
    constexpr std::string_view kUser = " user=";
    std::vector<std::string> users;
    for (const std::string& row : command("sessions").lines) {
        const std::size_t user = row.find(kUser);
        if (user == std::string::npos || !row.ends_with(" held"))
            continue;
        const std::size_t name = user + kUser.size();
        users.push_back(row.substr(name, row.find(' ', name) - name));
    }
    return users;
}

std::size_t ControlClient::waiting(const std::string& session) {
    constexpr std::string_view kWaiting = " waiting=";
    for (const std::string& row : command("sessions").lines) {
        const std::size_t field = row.find(kWaiting);
        // The added blank makes the match exact: "s1 " does not match a row that starts with "s10
        // ".
        if (!row.starts_with(session + " ") || field == std::string::npos)
            continue;
        return std::stoul(row.substr(field + kWaiting.size()));
    }
    return 0;
}

bool ControlClient::readLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        // Looks at the buffer before the clock, so a line that has already arrived is returned
        // even when the deadline has passed. One recv may bring several lines, and the rest stay
        // in m_input for later calls.
        const auto end = m_input.find('\n');
        if (end != std::string::npos) {
            line = m_input.substr(0, end);
            m_input.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{m_fd, POLLIN, 0};
        if (m_fd < 0 || left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char bytes[4096];
        const ssize_t got = ::recv(m_fd, bytes, sizeof bytes, 0);
        if (got <= 0)
            return false;
        m_input.append(bytes, static_cast<std::size_t>(got));
    }
}

} // namespace hubsim::test
