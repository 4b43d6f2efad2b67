/*
 * Runs a hubsim process for a test and hands out the connections to it: one control client, and
 * desk clients that can already be logged in and joined. SetUp goes through restart, which creates
 * both the process and the control client, so the other helpers work only after it has succeeded.
 * The log path is chosen once in the constructor and passed to each process started, and it stays
 * empty if no file could be made.
 */
#include "tests/hubsim/HubsimFixture.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

namespace hubsim::test {

// The tests spell out these names, counts and passwords in their expected strings, so a change
// here changes what they must expect.
const char* const kExampleWorld = R"(
user alice apw
user bob bpw
user carol cpw
host HOST1
host HOST2
show HOST1 Morning lines=12 hybrids=4 active=1
station HOST1 Morning Studio-A producer
station HOST1 Morning Studio-B talent
show HOST1 Evening lines=24 hybrids=2 active=0 password=pw1
station HOST1 Evening Booth talent
show HOST2 Morning lines=12 hybrids=2 active=1 password=secret
show HOST2 Sports lines=24 hybrids=2 active=1
station HOST2 Sports Sports-1 producer
show HOST2 Late lines=12 hybrids=2 active=0
)";

HubsimTest::HubsimTest() {
    char path[] = "/tmp/hubsim-log-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) {
        // Only the name is needed; hubsim is given the path, not this descriptor.
        close(fd);
        m_logPath = path;
    }
}

HubsimTest::~HubsimTest() {
    if (!m_logPath.empty())
        unlink(m_logPath.c_str());
}

void HubsimTest::TearDown() {
    // The process is ended before the log is read, so that its last lines are in the file.
    m_control.reset();
    m_hubsim.reset();
    if (!HasFailure() || m_logPath.empty())
        return;
    std::ifstream file(m_logPath);
    std::cerr << "hubsim's log:\n" << file.rdbuf() << std::flush;
}

void HubsimTest::restart(const std::string& config, const std::vector<std::string>& arguments) {
    // The old client goes before its server, and the new one comes after it, as it needs the new
    // process's control port.
    m_control.reset();
    m_hubsim.reset();
    m_hubsim = std::make_unique<HubsimProcess>(config, arguments, m_logPath);
    ASSERT_TRUE(m_hubsim->isRunning()) << m_hubsim->error();
    m_control = std::make_unique<ControlClient>(m_hubsim->controlPort());
    ASSERT_TRUE(m_control->isConnected());
}

std::unique_ptr<DeskClient> HubsimTest::desk() {
    auto client = std::make_unique<DeskClient>(m_hubsim->hubPort());
    EXPECT_TRUE(client->isConnected());
    return client;
}

std::unique_ptr<DeskClient> HubsimTest::joinedDesk(const std::string& host, const std::string& show,
                                                   const std::string& password,
                                                   const std::string& user,
                                                   const std::string& userPassword) {
    auto client = desk();
    EXPECT_TRUE(client->loginAndJoin(host, show, password, user, userPassword))
        << "joining " << show << " on " << host;
    return client;
}

void HubsimTest::run(const std::string& command) {
    const ControlAnswer answer = control().command(command);
    EXPECT_TRUE(answer.ok) << command << ": " << answer.describe();
}

bool HubsimTest::waitForSessionCount(std::size_t count) {
    // Each round trip goes through the server's loop, which notices a closed
    // socket in the same round it becomes readable; the bound is generous.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        const ControlAnswer answer = control().command("sessions");
        // The count must match exactly, so this serves for desks that leave as well as for desks
        // that arrive.
        if (answer.ok && answer.lines.size() == count)
            return true;
    }
    return false;
}

std::string HubsimTest::logText() const {
    std::ifstream file(m_logPath);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace hubsim::test
