// hubsim at its limit of file descriptors: a desk that cannot be taken in is
// refused, the server stays idle instead of waking for it over and over, the
// desks it has are served, and new desks come in once others have left.

#include "tests/hubsim/HubsimFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace hubsim::test {
namespace {

using Strings = std::vector<std::string>;

// How many descriptors the process has open. Some it inherited may be numbered
// high; a new one takes the lowest free number, and the limit caps that.
int openDescriptors(pid_t pid) {
    const std::filesystem::directory_iterator entries("/proc/" + std::to_string(pid) + "/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

// The processor time the process has used so far, user and system.
std::chrono::milliseconds processorTime(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // The fields after the command name, which ends with the last ")": the
    // state is the third field of the line, user and system time the 14th and 15th.
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::vector<std::string> field{std::istream_iterator<std::string>(fields),
                                   std::istream_iterator<std::string>()};
    if (field.size() < 13)
        return std::chrono::milliseconds::max();
    const long ticks = std::stol(field[11]) + std::stol(field[12]);
    return std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
}

// Waits the time for the process to end, which it must not; true when it
// did not.
bool staysUpFor(pid_t pid, std::chrono::milliseconds time) {
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return false;
    pollfd entry{pidfd, POLLIN, 0};
    const int ended = ::poll(&entry, 1, static_cast<int>(time.count()));
    ::close(pidfd);
    return ended == 0;
}

TEST_F(HubsimTest, atItsDescriptorLimitItRefusesNewDesksWithoutSpinningAndServesTheOthers) {
    // The control connection is taken in by the server only some time after
    // the fixture's connect returns; a reply shows that its descriptor is open.
    ASSERT_TRUE(control().command("sessions").ok);
    const pid_t pid = hubsim().pid();
    rlimit limit{};
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &limit), 0);
    constexpr int FreeDescriptors = 4;
    limit.rlim_cur = static_cast<rlim_t>(openDescriptors(pid) + FreeDescriptors);
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &limit, nullptr), 0);

    std::vector<std::unique_ptr<DeskClient>> desks;
    bool refused = false;
    while (!refused && desks.size() < 64) {
        auto client = desk();
        if (client->login("alice", "apw") == 1)
            desks.push_back(std::move(client));
        else
            refused = true;
    }
    ASSERT_TRUE(refused);
    ASSERT_GE(desks.size(), static_cast<std::size_t>(FreeDescriptors));

    // Desks keep knocking; the server takes them in and lets them go at once,
    // and stays idle. It spun at full speed before, taking none of them.
    DeskClient knocking(hubsim().hubPort());
    EXPECT_TRUE(knocking.waitClosed());
    const auto before = processorTime(pid);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(staysUpFor(pid, std::chrono::milliseconds(1000)));
    DeskClient another(hubsim().hubPort());
    EXPECT_TRUE(another.waitClosed());
    const auto used = processorTime(pid) - before;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(used, elapsed / 4) << "hubsim kept the processor busy";

    // The desks it has are served all along.
    for (auto& client : desks)
        EXPECT_EQ(client->drain(), Strings{});

    // Desks that leave make room for new ones.
    desks.resize(desks.size() - 2);
    ASSERT_TRUE(waitForSessionCount(desks.size()));
    auto late = desk();
    EXPECT_EQ(late->login("bob", "bpw"), 1);
    EXPECT_TRUE(control().command("sessions").ok);
}

} // namespace
} // namespace hubsim::test
