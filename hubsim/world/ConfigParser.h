#pragma once

#include "hubsim/world/ServerConfig.h"

#include <string>
#include <string_view>

namespace hubsim {

// Reads the server's configuration text, one statement a line:
//   listen 127.0.0.1:9998
//   control 127.0.0.1:9997
//   user <name> <password>
//   host <HOST> [down]
//   show <HOST> <SHOW> lines=12|24 hybrids=2|4 active=0|1 [password=<pw>]
//   station <HOST> <SHOW> <NAME> producer|talent
//   option list-desks-as-scora2=0|1
//   option next-drops-current=1|0
//   option sessions-per-user=<1..10000>
// Names with blanks go in double quotes; # starts a comment.
struct ConfigResult {
    ServerConfig config;
    std::string error; // empty on success, else "line N: what is wrong"

    bool ok() const { return error.empty(); }
};

ConfigResult parseConfig(std::string_view text);

} // namespace hubsim
