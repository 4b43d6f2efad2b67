#pragma once

#include "hubsim/world/Endpoint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hubsim {

// A director station's operating mode: it decides the role of the desk attached to it.
enum class StationMode { Producer, Talent };

struct UserConfig {
    std::string name;
    std::string password;
};

struct StationConfig {
    std::string name;
    StationMode mode = StationMode::Producer;
};

struct ShowConfig {
    std::string host;
    std::string name;
    int lines = 12;  // 12 or 24
    int hybrids = 2; // 2, or 4 with 12 lines
    bool active = true;
    std::optional<std::string> password; // none: the show needs no password
    std::vector<StationConfig> stations;
};

struct HostConfig {
    std::string name;
    bool up = true;
};

// Everything the server starts with: where it listens, who may log in, and the
// hosts with their shows and stations. Hosts and shows keep the order given.
struct ServerConfig {
    std::optional<Endpoint> listen;
    std::optional<Endpoint> control;
    std::vector<UserConfig> users; // empty: every login is accepted
    std::vector<HostConfig> hosts;
    std::vector<ShowConfig> shows;
    bool listDesksAsScora2 = false;
    bool nextDropsCurrent = true;
    // How many desks one user may have logged in at once: a bound on a flood
    // spread over many connections, far above what a studio uses.
    int sessionsPerUser = 64;

    ShowConfig* findShow(const std::string& host, const std::string& name);
    HostConfig* findHost(const std::string& name);
};

} // namespace hubsim
