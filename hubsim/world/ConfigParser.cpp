/*
 * Reads the server's configuration text, one statement a line. parseConfig splits each line into
 * words and parseStatement chooses the handler by the first word. The handlers write straight into
 * the ServerConfig, so order matters: a station needs its show on an earlier line. Helpers report
 * bad input by throwing ConfigError, which parseConfig turns into a message with the line number,
 * stopping there.
 */
#include "hubsim/world/ConfigParser.h"

#include "hubsim/base/Words.h"

#include <charconv>
#include <map>
#include <stdexcept>

namespace hubsim {
namespace {

// The desk keeps at most this many entries of a show list and of a director list.
constexpr std::size_t kMaxShows = 201;
constexpr std::size_t kMaxStationsPerShow = 24;

// Carries a message for whoever wrote the configuration. It is a type of its own so that
// parseConfig catches these alone and lets other exceptions through.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Words = std::vector<std::string>;

// Counts include the keyword: "user <name> <password>" is three words.
void expectCount(const Words& words, std::size_t least, std::size_t most, const char* usage) {
    if (words.size() < least || words.size() > most)
        throw ConfigError(std::string("usage: ") + usage);
}

// "name=value" settings after the positional words of a statement.
std::map<std::string, std::string> settings(const Words& words, std::size_t from) {
    std::map<std::string, std::string> result;
    for (std::size_t i = from; i < words.size(); ++i) {
        const auto equals = words[i].find('=');
        if (equals == std::string::npos)
            throw ConfigError("expected name=value, got '" + words[i] + "'");
        // Splits at the first '=', so password=a=b gives the value "a=b". When a name is repeated
        // the last value wins.
        result[words[i].substr(0, equals)] = words[i].substr(equals + 1);
    }
    return result;
}

// The whole text must be the number: "", "12x", "+5" and a value too large for an int are refused,
// while "-3" passes. Range checks are left to the caller.
int integer(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw ConfigError("not a number: '" + text + "'");
    return value;
}

bool flag(const std::string& text) {
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    throw ConfigError("expected 0 or 1, got '" + text + "'");
}

int sessionLimit(const std::string& text) {
    const int limit = integer(text);
    if (limit < 1 || limit > 10'000)
        throw ConfigError("sessions-per-user must be 1 to 10000, got '" + text + "'");
    return limit;
}

StationMode stationMode(const std::string& text) {
    if (text == "producer")
        return StationMode::Producer;
    if (text == "talent")
        return StationMode::Talent;
    throw ConfigError("expected producer or talent, got '" + text + "'");
}

Endpoint endpoint(const std::string& text, std::uint16_t defaultPort) {
    auto parsed = parseEndpoint(text, defaultPort);
    if (!parsed)
        throw ConfigError("expected an IPv4 address and port, got '" + text + "'");
    return *parsed;
}

// Adds an unknown host as up. The reference points into config.hosts, so it must not be kept
// across a later addition.
HostConfig& ensureHost(ServerConfig& config, const std::string& name) {
    if (auto* host = config.findHost(name))
        return *host;
    config.hosts.push_back(HostConfig{name, true});
    return config.hosts.back();
}

// Makes all its checks before it touches the config, so a refused show adds neither itself nor its
// host.
void parseShow(ServerConfig& config, const Words& words) {
    // Seven words are the keyword, host, show and four settings.
    expectCount(words, 3, 7,
                "show <HOST> <SHOW> lines=12|24 hybrids=2|4 active=0|1 [password=<pw>]");
    ShowConfig show;
    show.host = words[1];
    show.name = words[2];
    for (const auto& [name, value] : settings(words, 3)) {
        if (name == "lines")
            show.lines = integer(value);
        else if (name == "hybrids")
            show.hybrids = integer(value);
        else if (name == "active")
            show.active = flag(value);
        else if (name == "password")
            show.password = value;
        else
            throw ConfigError("unknown show setting '" + name + "'");
    }
    // Checked after all settings are read, since they come in name order, not as written. Settings
    // left out keep ShowConfig's defaults and are checked as well.
    if (show.lines != 12 && show.lines != 24)
        throw ConfigError("a show has 12 or 24 lines");
    if (show.hybrids != 2 && show.hybrids != 4)
        throw ConfigError("a show has 2 or 4 hybrids");
    // This leaves three layouts: 12 lines with 2 hybrids, 24 with 2, and 12 with 4.
    if (show.hybrids == 4 && show.lines != 12)
        throw ConfigError("4 hybrids need a 12-line show");
    // Host and name together identify a show, so two hosts may each have one of the same name.
    if (config.findShow(show.host, show.name))
        throw ConfigError("show '" + show.name + "' on host '" + show.host + "' given twice");
    if (config.shows.size() >= kMaxShows)
        throw ConfigError("more than 201 shows");
    // A show need not have a host statement before it; a later "host <HOST> down" still finds this
    // entry and changes it.
    ensureHost(config, show.host);
    config.shows.push_back(std::move(show));
}

void parseStation(ServerConfig& config, const Words& words) {
    expectCount(words, 5, 5, "station <HOST> <SHOW> <NAME> producer|talent");
    ShowConfig* show = config.findShow(words[1], words[2]);
    if (!show)
        throw ConfigError("station of an unknown show '" + words[2] + "' on '" + words[1] + "'");
    if (show->stations.size() >= kMaxStationsPerShow)
        throw ConfigError("more than 24 stations in one show");
    // Names need to be unique within one show only.
    for (const auto& station : show->stations) {
        if (station.name == words[3])
            throw ConfigError("station '" + words[3] + "' given twice");
    }
    show->stations.push_back(StationConfig{words[3], stationMode(words[4])});
}

void parseOption(ServerConfig& config, const Words& words) {
    expectCount(words, 2, 2, "option <name>=<value>");
    // One setting a statement, as expectCount allows just two words; several options take several
    // lines.
    for (const auto& [name, value] : settings(words, 1)) {
        if (name == "list-desks-as-scora2")
            config.listDesksAsScora2 = flag(value);
        else if (name == "next-drops-current")
            config.nextDropsCurrent = flag(value);
        else if (name == "sessions-per-user")
            config.sessionsPerUser = sessionLimit(value);
        else
            throw ConfigError("unknown option '" + name + "'");
    }
}

// Needs at least one word; parseConfig skips empty lines before calling.
void parseStatement(ServerConfig& config, const Words& words) {
    const std::string& keyword = words[0];
    if (keyword == "listen") {
        expectCount(words, 2, 2, "listen <address>:<port>");
        config.listen = endpoint(words[1], kDefaultHubPort);
    } else if (keyword == "control") {
        expectCount(words, 2, 2, "control <address>:<port>");
        config.control = endpoint(words[1], kDefaultControlPort);
    } else if (keyword == "user") {
        expectCount(words, 3, 3, "user <name> <password>");
        config.users.push_back(UserConfig{words[1], words[2]});
    } else if (keyword == "host") {
        expectCount(words, 2, 3, "host <HOST> [down]");
        if (words.size() == 3 && words[2] != "down")
            throw ConfigError("usage: host <HOST> [down]");
        // Two words mean up, three mean down. A repeated host statement overwrites the state, so
        // the last one counts.
        ensureHost(config, words[1]).up = words.size() == 2;
    } else if (keyword == "show") {
        parseShow(config, words);
    } else if (keyword == "station") {
        parseStation(config, words);
    } else if (keyword == "option") {
        parseOption(config, words);
    } else {
        throw ConfigError("unknown statement '" + keyword + "'");
    }
}

} // namespace

// Stops at the first error. The config returned then still holds the statements before it, so
// check `error` before using it.
ConfigResult parseConfig(std::string_view text) {
    ConfigResult result;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline: find gives npos, the line is all that is left, and
        // the empty rest ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        try {
            const auto words = splitWords(line, CommentMode::HashStartsComment);
            if (!words)
                throw ConfigError("a quote is not closed");
            // Blank and comment-only lines have no words but were counted above, so the numbers in
            // errors match the text.
            if (!words->empty())
                parseStatement(result.config, *words);
        } catch (const ConfigError& error) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error.what();
            return result;
        }
    }
    return result;
}

} // namespace hubsim
