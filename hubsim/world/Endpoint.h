#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hubsim {

// Where desks connect unless told otherwise: the desk's own default port.
inline constexpr std::uint16_t kDefaultHubPort = 9998;
// Where the control port listens unless told otherwise.
inline constexpr std::uint16_t kDefaultControlPort = 9997;

// An IPv4 address and port in dotted form, as given on the command line or in
// the configuration ("127.0.0.1:9998"). Port 0 asks the system for a free port.
struct Endpoint {
    std::string address;
    std::uint16_t port = 0;

    std::string text() const { return address + ":" + std::to_string(port); }
};

// "a.b.c.d:port" or "a.b.c.d" (then the default port); none when malformed.
std::optional<Endpoint> parseEndpoint(std::string_view text, std::uint16_t defaultPort);

} // namespace hubsim
