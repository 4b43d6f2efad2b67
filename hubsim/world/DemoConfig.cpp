/*
 * Gives the demo world as a raw string in the statement syntax that parseConfig reads, one
 * statement a line.
 */
#include "hubsim/world/DemoConfig.h"

namespace hubsim {

std::string_view demoConfigText() {
    return R"(# hubsim's built-in demo world
user alice apw
user bob bpw
user carol cpw
host HOST1
show HOST1 Morning lines=12 hybrids=4 active=1
show HOST1 Sports lines=24 hybrids=2 active=1
station HOST1 Morning Studio-A producer
station HOST1 Morning Studio-B talent
)";
}

} // namespace hubsim
