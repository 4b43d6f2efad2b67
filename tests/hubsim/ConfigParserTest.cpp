/*
 * Feeds small configuration texts to parseConfig and checks the ServerConfig or the single error
 * text that comes back. One test reads a world with every kind of statement the tests accept,
 * another the built-in demo text, and a parameterized suite pairs one faulty text with the exact
 * message it must give. The last test covers splitWords and quoteWord, the quoting rules that
 * names with blanks depend on. No state passes between the tests, so each can run alone.
 */
#include "hubsim/world/ConfigParser.h"

#include "hubsim/base/Words.h"
#include "hubsim/world/DemoConfig.h"

#include <gtest/gtest.h>

namespace hubsim {
namespace {

TEST(ConfigParserTest, readsAWholeWorld) {
    const auto result = parseConfig(R"(
        # users, then hosts with their shows
        listen 127.0.0.1:7000
        control 127.0.0.1
        user alice apw
        user "bob smith" "b pw"
        host HOST1
        host HOST2 down
        show HOST1 Morning lines=12 hybrids=4 active=1
        show HOST1 "Late Night" lines=24 hybrids=2 active=0 password=pw1   # comment
        station HOST1 Morning Studio-A producer
        station HOST1 Morning "Studio B" talent
        option list-desks-as-scora2=1
        option next-drops-current=0
        option sessions-per-user=5
    )");
    // Stops here on a parse failure, with the parser's message in the report, because the lines
    // below dereference listen and control and index into the vectors.
    ASSERT_TRUE(result.ok()) << result.error;
    const ServerConfig& config = result.config;
    EXPECT_EQ(config.listen->text(), "127.0.0.1:7000");
    EXPECT_EQ(config.control->text(), "127.0.0.1:9997");
    ASSERT_EQ(config.users.size(), 2u);
    EXPECT_EQ(config.users[1].name, "bob smith");
    EXPECT_EQ(config.users[1].password, "b pw");
    ASSERT_EQ(config.hosts.size(), 2u);
    EXPECT_TRUE(config.hosts[0].up);
    EXPECT_FALSE(config.hosts[1].up);
    ASSERT_EQ(config.shows.size(), 2u);
    EXPECT_EQ(config.shows[0].hybrids, 4);
    // A show without password= has no password at all, which is kept distinct from an empty one.
    EXPECT_FALSE(config.shows[0].password.has_value());
    EXPECT_EQ(config.shows[1].name, "Late Night");
    EXPECT_EQ(config.shows[1].lines, 24);
    EXPECT_FALSE(config.shows[1].active);
    EXPECT_EQ(config.shows[1].password, "pw1");
    ASSERT_EQ(config.shows[0].stations.size(), 2u);
    EXPECT_EQ(config.shows[0].stations[1].name, "Studio B");
    EXPECT_EQ(config.shows[0].stations[1].mode, StationMode::Talent);
    EXPECT_TRUE(config.listDesksAsScora2);
    EXPECT_FALSE(config.nextDropsCurrent);
    EXPECT_EQ(config.sessionsPerUser, 5);
}

TEST(ConfigParserTest, aShowNamesItsHostIntoBeing) {
    const auto result = parseConfig("show H S lines=12 hybrids=2 active=1\n");
    ASSERT_TRUE(result.ok()) << result.error;
    // The text has no host statement, so the one host found here can only come from the show line.
    ASSERT_EQ(result.config.hosts.size(), 1u);
    EXPECT_EQ(result.config.hosts[0].name, "H");
}

TEST(ConfigParserTest, theDemoWorldParses) {
    const auto result = parseConfig(demoConfigText());
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_FALSE(result.config.users.empty());
    ASSERT_EQ(result.config.shows.size(), 2u);
    EXPECT_EQ(result.config.shows[0].lines, 12);
    EXPECT_EQ(result.config.shows[1].lines, 24);
}

struct BadConfig {
    const char* text;
    const char* error;
};

// Keeps test names and failure reports readable.
void PrintTo(const BadConfig& c, std::ostream* os) {
    *os << c.text;
}

class ConfigErrorTest : public ::testing::TestWithParam<BadConfig> {};

// Compares the whole message, so any change to the parser's wording or line counting has to be
// made in the table below too.
TEST_P(ConfigErrorTest, namesTheLineAndTheFault) {
    const auto result = parseConfig(GetParam().text);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ConfigErrorTest,
    ::testing::Values(
        BadConfig{"show H S lines=16", "line 1: a show has 12 or 24 lines"},
        BadConfig{"show H S lines=24 hybrids=4", "line 1: 4 hybrids need a 12-line show"},
        BadConfig{"show H S hybrids=3", "line 1: a show has 2 or 4 hybrids"},
        BadConfig{"show H S active=yes", "line 1: expected 0 or 1, got 'yes'"},
        BadConfig{"show H S colour=red", "line 1: unknown show setting 'colour'"},
        BadConfig{"show H S\nshow H S", "line 2: show 'S' on host 'H' given twice"},
        BadConfig{"\nstation H S A producer", "line 2: station of an unknown show 'S' on 'H'"},
        BadConfig{"show H S\nstation H S A boss",
                  "line 2: expected producer or talent, got 'boss'"},
        BadConfig{"user alice", "line 1: usage: user <name> <password>"},
        BadConfig{"user \"alice", "line 1: a quote is not closed"},
        BadConfig{"listen localhost:9998",
                  "line 1: expected an IPv4 address and port, got 'localhost:9998'"},
        BadConfig{"listen 127.0.0.1:99999",
                  "line 1: expected an IPv4 address and port, got '127.0.0.1:99999'"},
        BadConfig{"frobnicate", "line 1: unknown statement 'frobnicate'"},
        BadConfig{"option fast=1", "line 1: unknown option 'fast'"},
        BadConfig{"option sessions-per-user=0",
                  "line 1: sessions-per-user must be 1 to 10000, got '0'"},
        BadConfig{"option sessions-per-user=many", "line 1: not a number: 'many'"}));

TEST(ConfigParserTest, aShowHasAtMostTwentyFourStations) {
    std::string text = "show H S\n";
    for (int i = 0; i < 25; ++i)
        text += "station H S N" + std::to_string(i) + " talent\n";
    const auto result = parseConfig(text);
    EXPECT_EQ(result.error, "line 26: more than 24 stations in one show");
}

TEST(WordsTest, quotesGroupBlanksAndEscapes) {
    // A quote may open in the middle of a word, as after TEXT=s:, and \" inside it gives a plain
    // quote. An empty pair of quotes still yields a word, and # is an ordinary character unless
    // comments are asked for.
    const auto words = splitWords(R"(send all 21 TEXT=s:"a \"b\" c" "" x#y)");
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(*words,
              (std::vector<std::string>{"send", "all", "21", R"(TEXT=s:a "b" c)", "", "x#y"}));
    // quoteWord must undo exactly what splitWords does: text with blanks and quotes comes back as
    // one unchanged word.
    EXPECT_EQ(*splitWords(quoteWord("a \"q\" b")), std::vector<std::string>{"a \"q\" b"});
    EXPECT_EQ(*splitWords("a # b", CommentMode::HashStartsComment), std::vector<std::string>{"a"});
}

} // namespace
} // namespace hubsim
