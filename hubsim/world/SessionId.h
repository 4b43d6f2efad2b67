#pragma once

#include <cstdint>

namespace hubsim {

// The server's number for one accepted connection, from 1 up; 0 is no session.
using SessionId = std::uint32_t;
constexpr SessionId kNoSession = 0;

} // namespace hubsim
