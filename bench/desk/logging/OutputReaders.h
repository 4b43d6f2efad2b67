#pragma once

// The peers of the logger's outputs for the benchmark: a client of the log
// stream and a syslog receiver, both on 127.0.0.1, reading on a thread of
// their own as the real ones, other programs, do. Counts what they received.

#include <atomic>
#include <cstdint>
#include <thread>

class OutputReaders {
public:
    // Connects the stream client to the logger's stream port.
    explicit OutputReaders(std::uint16_t streamPort);
    ~OutputReaders();
    OutputReaders(const OutputReaders&) = delete;
    OutputReaders& operator=(const OutputReaders&) = delete;

    std::uint16_t sysLogPort() const { return m_sysLogPort; }
    std::int64_t datagrams() const { return m_datagrams.load(); }
    std::int64_t streamBytes() const { return m_streamBytes.load(); }

private:
    void read();

    int m_stream = -1;
    int m_sysLog = -1;
    int m_stop[2] = {-1, -1};
    std::uint16_t m_sysLogPort = 0;
    std::atomic<std::int64_t> m_datagrams{0};
    std::atomic<std::int64_t> m_streamBytes{0};
    std::thread m_thread;
};
