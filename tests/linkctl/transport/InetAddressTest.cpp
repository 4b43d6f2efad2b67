/*
 * Checks how a text becomes an IPv4 address and a port. ParseDottedQuad is tested alone, then
 * Parse, which reads an optional port after a colon and falls back on the resolver when the text
 * is no dotted quad. Both tables compare addresses as host-order numbers made by addressOf. The
 * localhost tests cannot know their answer beforehand, so they ask the system resolver and expect
 * Parse to agree with it.
 */
#include "linkctl/transport/InetAddress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <netdb.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// Every name these tests resolve is answered on this machine, without a query
// on the network: dotted forms that the resolver reads as numbers, and
// localhost, which the hosts file names.

namespace linkctl {
namespace {

// The first part lands in the highest byte: 10, 1, 2, 3 gives 0x0A010203.
constexpr std::uint32_t addressOf(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                  std::uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

struct DottedQuadCase {
    const char* text;
    std::uint32_t address;
};

// One case has a null text, and streaming a null char pointer is undefined behaviour.
void PrintTo(const DottedQuadCase& c, std::ostream* out) {
    *out << '"' << (c.text ? c.text : "(null)") << '"';
}

class ParseDottedQuadTest : public ::testing::TestWithParam<DottedQuadCase> {};

TEST_P(ParseDottedQuadTest, readsTheQuadAtTheStartOfTheText) {
    EXPECT_EQ(ParseDottedQuad(GetParam().text), GetParam().address) << GetParam().text;
}

// Reading stops at the first character that cannot belong to the quad, so a port or other tail
// does no harm after four parts. An empty part counts as 0, as in "1..2.3". A part above 255,
// fewer than four parts or a fifth part gives 0.
INSTANTIATE_TEST_SUITE_P(
    InetAddressTest, ParseDottedQuadTest,
    ::testing::Values(DottedQuadCase{"10.1.2.3", addressOf(10, 1, 2, 3)},
                      DottedQuadCase{"255.255.255.255", addressOf(255, 255, 255, 255)},
                      DottedQuadCase{"10.1.2.3:7000", addressOf(10, 1, 2, 3)},
                      DottedQuadCase{"10.1.2.3x.y", addressOf(10, 1, 2, 3)},
                      DottedQuadCase{"1..2.3", addressOf(1, 0, 2, 3)},
                      DottedQuadCase{"1.2.3.", addressOf(1, 2, 3, 0)},
                      DottedQuadCase{"1.2.3.256", 0}, DottedQuadCase{"1.2.3.0999", 0},
                      DottedQuadCase{"10.1", 0}, DottedQuadCase{"10.1:9998", 0},
                      DottedQuadCase{"1.2.3.4.5", 0}, DottedQuadCase{"0.0.0.0", 0},
                      DottedQuadCase{"host.example", 0}, DottedQuadCase{"", 0},
                      DottedQuadCase{nullptr, 0}));

struct ParseCase {
    std::string text;
    std::optional<std::uint32_t> address; // none: the text fails
    WORD port = 0;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

constexpr WORD DefaultPort = 9998;

class InetAddressParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(InetAddressParseTest, givesTheAddressAndPortOfTheText) {
    const ParseCase& c = GetParam();
    InetAddress address;
    const int result = address.Parse(c.text.c_str(), DefaultPort);
    if (!c.address) {
        // The address and port are not looked at after a failure; only the result is checked.
        EXPECT_EQ(result, -1) << c.text;
        return;
    }
    ASSERT_EQ(result, 0) << c.text;
    EXPECT_EQ(address.address(), *c.address) << c.text;
    EXPECT_EQ(address.port(), c.port) << c.text;
    EXPECT_EQ(address.sockAddr().sin_family, AF_INET);
}

// A name that is 0...07 for the resolver (octal 7): looked up, and answered at once.
std::string numericName(std::size_t length) {
    return std::string(length - 1, '0') + "7";
}

// The port is cut to 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535. A port that ends up as 0
// fails, whether written as 0, left empty, not a number, or 65536 wrapped round. Blanks and a plus
// sign before the digits are accepted, and what follows the digits is ignored. A name may have 79
// characters but not 80, the port not counted.
INSTANTIATE_TEST_SUITE_P(
    InetAddressTest, InetAddressParseTest,
    ::testing::Values(
        ParseCase{"10.1.2.3", addressOf(10, 1, 2, 3), DefaultPort},
        ParseCase{"10.1.2.3:7000", addressOf(10, 1, 2, 3), 7000},
        ParseCase{"10.1.2.3:70000", addressOf(10, 1, 2, 3), 4464},
        ParseCase{"10.1.2.3: +7000", addressOf(10, 1, 2, 3), 7000},
        ParseCase{"10.1.2.3:-1", addressOf(10, 1, 2, 3), 65535},
        ParseCase{"10.1.2.3:7000abc", addressOf(10, 1, 2, 3), 7000},
        ParseCase{"10.1.2.3:1:2", addressOf(10, 1, 2, 3), 1},
        ParseCase{"1..2.3", addressOf(1, 0, 2, 3), DefaultPort},
        // No dotted quad: looked up as the name "10.1", which the resolver reads as 10.0.0.1.
        ParseCase{"10.1:9998", addressOf(10, 0, 0, 1), 9998},
        ParseCase{"0.0.0.0:80", addressOf(0, 0, 0, 0), 80},
        ParseCase{numericName(79), addressOf(0, 0, 0, 7), DefaultPort},
        ParseCase{numericName(79) + ":80", addressOf(0, 0, 0, 7), 80},
        // Failures. "10.1:0" would resolve: the port is refused before any look-up.
        ParseCase{"10.1:0", std::nullopt}, ParseCase{"10.1.2.3:0", std::nullopt},
        ParseCase{"10.1.2.3:", std::nullopt}, ParseCase{"10.1.2.3:abc", std::nullopt},
        ParseCase{"10.1.2.3:65536", std::nullopt}, ParseCase{"", std::nullopt},
        ParseCase{":9998", std::nullopt}, ParseCase{numericName(80), std::nullopt},
        ParseCase{numericName(80) + ":80", std::nullopt}));

TEST(InetAddressTest, aNullTextFails) {
    InetAddress address;
    EXPECT_EQ(address.Parse(nullptr, DefaultPort), -1);
}

// Gives the first IPv4 address that the system resolver finds, in host order to match
// InetAddress::address(), or none if the look-up fails.
std::optional<std::uint32_t> resolvedHere(const char* name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* results = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &results) != 0)
        return std::nullopt;
    const std::uint32_t address =
        ntohl(reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr.s_addr);
    // The list belongs to the caller of getaddrinfo; the address has been copied out of it by now.
    freeaddrinfo(results);
    return address;
}

std::string ownHostName() {
    char name[257] = {};
    // The last byte is kept out of the call and stays zero, so the name is terminated even if it
    // was cut short.
    gethostname(name, sizeof name - 1);
    return name;
}

TEST(InetAddressTest, localhostMeansTheFirstAddressOfThisMachinesOwnName) {
    const std::optional<std::uint32_t> own = resolvedHere(ownHostName().c_str());
    InetAddress address;
    const int result = address.Parse("localhost:7000", DefaultPort);
    // A machine whose own name has no IPv4 address is a valid place to run this: Parse must then
    // fail as well.
    if (!own) {
        EXPECT_EQ(result, -1);
        return;
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(address.address(), *own);
    EXPECT_EQ(address.port(), 7000);

    InetAddress local;
    // SetLocalHost must reach the same address without going through a text.
    ASSERT_EQ(local.SetLocalHost(7000), 0);
    EXPECT_EQ(local.address(), *own);
}

// The special meaning of localhost depends on its case; in capitals the name goes to the resolver
// as written.
TEST(InetAddressTest, localhostInCapitalsIsAnOrdinaryName) {
    const std::optional<std::uint32_t> expected = resolvedHere("LOCALHOST");
    ASSERT_TRUE(expected) << "the hosts file names localhost";
    InetAddress address;
    ASSERT_EQ(address.Parse("LOCALHOST", DefaultPort), 0);
    EXPECT_EQ(address.address(), *expected);
}

} // namespace
} // namespace linkctl
