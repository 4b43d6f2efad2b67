#pragma once

#include <string>
#include <string_view>

namespace hubsim {

// The server's log: one line per event worth knowing (connections, refusals,
// bad input), written to stderr with the wall-clock time. Event-loop thread only.
class Log {
public:
    static void line(const std::string& text);
    static void setQuiet(bool quiet);

    // Wall-clock time of day as "HH:MM:SS.mmm".
    static std::string timestamp();

    // A text as a desk sends it (Windows-1252) for a log line: in UTF-8, with
    // control characters as \xNN, so that a name neither garbles the log nor
    // breaks its line.
    static std::string deskText(std::string_view ansi);
};

} // namespace hubsim
