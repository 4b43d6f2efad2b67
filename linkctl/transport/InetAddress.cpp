#include "linkctl/transport/InetAddress.h"

#include <cstring>
#include <netdb.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace linkctl {

namespace {

// Names of this length or longer are refused before any look-up.
constexpr std::size_t HostNameLimit = 80;
// Room for the longest host name the system gives, with its terminator.
constexpr std::size_t LocalHostNameSize = 257;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal number at the start of the text, modulo 65536: leading blanks and
// a sign are accepted and the digits end at the first other character.
WORD parsePort(const char* text) {
    while (isBlank(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    std::uint32_t port = 0;
    for (; isDigit(*text); ++text)
        port = (port * 10 + static_cast<std::uint32_t>(*text - '0')) & 0xFFFFu;
    if (negative)
        port = (0x10000u - port) & 0xFFFFu;
    return static_cast<WORD>(port);
}

// The first IPv4 address that the system's name resolution gives for the name.
bool resolveFirstAddress(const char* name, in_addr& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &results) != 0 || !results)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr;
    freeaddrinfo(results);
    return true;
}

} // namespace

std::uint32_t ParseDottedQuad(const char* text) {
    if (!text)
        return 0;
    std::uint32_t address = 0;
    std::uint32_t part = 0;
    int dots = 0;
    for (;; ++text) {
        const char c = *text;
        if (isDigit(c)) {
            part = part * 10 + static_cast<std::uint32_t>(c - '0');
            if (part > 255)
                return 0;
        } else if (c == '.') {
            if (++dots == 4)
                return 0;
            address = address * 256 + part;
            part = 0;
        } else {
            break;
        }
    }
    return dots == 3 ? address * 256 + part : 0;
}

int InetAddress::Parse(const char* text, WORD defaultPort) {
    if (!text)
        return -1;
    const std::string_view whole(text);
    const std::size_t colon = whole.find(':');
    const WORD port = colon == std::string_view::npos ? defaultPort : parsePort(text + colon + 1);
    if (port == 0)
        return -1;

    if (const std::uint32_t quad = ParseDottedQuad(text)) {
        set(in_addr{htonl(quad)}, port);
        return 0;
    }

    const std::string_view name = whole.substr(0, colon);
    if (name.empty() || name.size() >= HostNameLimit)
        return -1;
    if (name == "localhost")
        return SetLocalHost(port);

    char nameText[HostNameLimit];
    name.copy(nameText, name.size());
    nameText[name.size()] = '\0';
    in_addr address{};
    if (!resolveFirstAddress(nameText, address))
        return -1;
    set(address, port);
    return 0;
}

int InetAddress::SetLocalHost(WORD port) {
    char name[LocalHostNameSize] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return -1;
    in_addr address{};
    if (!resolveFirstAddress(name, address))
        return -1;
    set(address, port);
    return 0;
}

void InetAddress::set(in_addr address, WORD port) {
    m_address = sockaddr_in{};
    m_address.sin_family = AF_INET;
    m_address.sin_port = htons(port);
    m_address.sin_addr = address;
}

} // namespace linkctl
