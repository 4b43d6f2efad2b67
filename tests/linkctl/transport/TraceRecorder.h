#pragma once

// Keeps every line that the process's trace log writes, through the debugger
// output, and lets a test wait for a line with a bound.

#include "linkctl/trace/TraceLogToFile.h"
#include "platform/win32/DebugOutput.h"
#include "tests/linkctl/transport/BoundedWait.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linkctl::test {

class TraceRecorder {
public:
    TraceRecorder() {
        win32::setDebugOutputSink([this](std::string_view text) {
            std::lock_guard guard(m_lock);
            m_lines.emplace_back(text);
            m_changed.notify_all();
        });
        TraceLogToFile::Instance().SetDebugOutput(true);
    }
    ~TraceRecorder() {
        TraceLogToFile::Instance().SetDebugOutput(false);
        win32::setDebugOutputSink({});
    }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard guard(m_lock);
        return m_lines;
    }
    std::vector<std::string> take() {
        std::lock_guard guard(m_lock);
        return std::exchange(m_lines, {});
    }
    std::size_t count(std::string_view line) const {
        std::lock_guard guard(m_lock);
        return static_cast<std::size_t>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    bool has(std::string_view line) const { return count(line) > 0; }
    // Lines that begin with prefix, in order.
    std::vector<std::string> startingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            if (line.starts_with(prefix))
                found.push_back(line);
        }
        return found;
    }

    // Waits until line has been traced times times in all.
    bool waitFor(std::string_view line, std::size_t times = 1) {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, WaitBound, [&] {
            return static_cast<std::size_t>(std::count(m_lines.begin(), m_lines.end(), line)) >=
                   times;
        });
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
};

} // namespace linkctl::test
