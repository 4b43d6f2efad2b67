#pragma once

#include <string>

namespace hubsim {

// The server's log: one line per event worth knowing (connections, refusals,
// bad input), written to stderr with the wall-clock time. Event-loop thread only.
class Log {
public:
    static void line(const std::string& text);
    static void setQuiet(bool quiet);

    // Wall-clock time of day as "HH:MM:SS.mmm".
    static std::string timestamp();
};

} // namespace hubsim
