#pragma once

#include <string_view>

namespace hubsim {

// The world hubsim starts with when no configuration file is given: enough for
// a desk to log in, join a show, attach to a station and take calls.
std::string_view demoConfigText();

} // namespace hubsim
