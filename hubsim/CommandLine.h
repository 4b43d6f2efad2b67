/*
 * Carries the parsed arguments from parseCommandLine to its caller; an empty optional means the
 * option was not given, which leaves the default to the caller.
 */
#pragma once

#include "hubsim/world/Endpoint.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hubsim {

struct CommandLine {
    std::optional<std::string> configFile;
    std::optional<Endpoint> listen;
    std::optional<Endpoint> control;
    bool noControl = false;
    bool noStdin = false;
    bool demoCalls = false;
    std::uint32_t seed = 0;
    // Tells "--seed 0" from no seed at all, since seed is 0 in both cases.
    bool seedGiven = false;
    bool manualClock = false;
    bool trace = false;
    bool quiet = false;
    bool printPorts = false;
    std::optional<std::string> portsFile;
    bool dumpDemoConfig = false;
    bool help = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error; // empty when the arguments were understood
};

CommandLineResult parseCommandLine(int argc, const char* const* argv);
const char* usageText();

} // namespace hubsim
