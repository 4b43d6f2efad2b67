/*
 * Writes log lines to standard error and makes text from desks fit to print in them. A
 * process-wide quiet flag drops a line before it is formatted. Whoever builds a line has to pass
 * desk text through deskText first, since line() prints what it is given.
 */
#include "hubsim/base/Log.h"

#include "platform/win32/CodePage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace hubsim {
namespace {

bool s_quiet = false;

// The C0 and C1 controls, DEL, and the code page's unassigned bytes, which
// stand for C1 controls of the same number.
bool isControl(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
           byte == 0x90 || byte == 0x9D;
}

} // namespace

void Log::line(const std::string& text) {
    if (s_quiet)
        return;
    std::fprintf(stderr, "%s hubsim: %s\n", timestamp().c_str(), text.c_str());
}

void Log::setQuiet(bool quiet) {
    s_quiet = quiet;
}

std::string Log::deskText(std::string_view ansi) {
    std::string text;
    while (!ansi.empty()) {
        // Convert the run up to the next control character, escape that one, and go on after it.
        // The bytes A, 0x07, B become A, then the four characters \x07, then B.
        const std::size_t printable = static_cast<std::size_t>(
            std::find_if(ansi.begin(), ansi.end(), isControl) - ansi.begin());
        text += win32::ansiToUtf8(ansi.substr(0, printable));
        if (printable == ansi.size())
            break;
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X",
                      static_cast<unsigned char>(ansi[printable]));
        text += escaped;
        ansi.remove_prefix(printable + 1);
    }
    return text;
}

std::string Log::timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace hubsim
