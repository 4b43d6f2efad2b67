/*
 * Splits endpoint text at its first colon and accepts it only when port and IPv4 address both
 * parse in full.
 */
#include "hubsim/world/Endpoint.h"

#include <arpa/inet.h>
#include <charconv>

namespace hubsim {

std::optional<Endpoint> parseEndpoint(std::string_view text, std::uint16_t defaultPort) {
    Endpoint endpoint;
    endpoint.port = defaultPort;
    const auto colon = text.find(':');
    // Without a colon, substr takes the whole text and the default port stays.
    std::string_view address = text.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::string_view port = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // from_chars stops at the first non-digit, so the end test rejects "80x"; an empty port
        // gives an error.
        if (error != std::errc{} || end != port.data() + port.size() || value > 65535)
            return std::nullopt;
        endpoint.port = static_cast<std::uint16_t>(value);
    }
    endpoint.address = std::string(address);
    in_addr parsed{};
    if (inet_pton(AF_INET, endpoint.address.c_str(), &parsed) != 1)
        return std::nullopt;
    return endpoint;
}

} // namespace hubsim
