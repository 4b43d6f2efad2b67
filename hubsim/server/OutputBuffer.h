#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hubsim {

// Bytes waiting for a non-blocking descriptor: appended whole, written as far
// as the descriptor takes them, never blocking.
class OutputBuffer {
public:
    enum class FlushResult { Done, WouldBlock, Failed };

    void append(const std::uint8_t* data, std::size_t length);
    void append(std::string_view text);

    FlushResult flushTo(int fd);

    std::size_t pending() const { return m_bytes.size() - m_head; }
    bool empty() const { return pending() == 0; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_head = 0; // bytes before it are written
};

} // namespace hubsim
