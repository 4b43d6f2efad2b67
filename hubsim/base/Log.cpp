#include "hubsim/base/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace hubsim {
namespace {

bool s_quiet = false;

} // namespace

void Log::line(const std::string& text) {
    if (s_quiet)
        return;
    std::fprintf(stderr, "%s hubsim: %s\n", timestamp().c_str(), text.c_str());
}

void Log::setQuiet(bool quiet) {
    s_quiet = quiet;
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
