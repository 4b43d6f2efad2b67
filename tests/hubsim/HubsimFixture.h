#pragma once

#include "tests/hubsim/ControlClient.h"
#include "tests/hubsim/DeskClient.h"
#include "tests/hubsim/HubsimProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hubsim::test {

// Users alice/apw, bob/bpw, carol/cpw; HOST1 runs Morning (12 lines, 4 hybrids,
// stations Studio-A producer and Studio-B talent) and has Evening (24 lines,
// inactive, password pw1, station Booth); HOST2 runs Morning (password secret)
// and Sports (24 lines, station Sports-1 producer) and has Late (inactive).
extern const char* const kExampleWorld;

// Starts hubsim with the example world for each test; a test may restart it
// with another world or other arguments. What hubsim logs is shown only when
// the test fails: a passing run's log would bury a failure's message.
class HubsimTest : public ::testing::Test {
protected:
    HubsimTest();
    ~HubsimTest() override;

    void SetUp() override { restart(kExampleWorld); }
    void TearDown() override;

    void restart(const std::string& config, const std::vector<std::string>& arguments = {});

    std::unique_ptr<DeskClient> desk();
    // Logged in and joined; a failed join fails the test.
    std::unique_ptr<DeskClient> joinedDesk(const std::string& host, const std::string& show,
                                           const std::string& password = "",
                                           const std::string& user = "alice",
                                           const std::string& userPassword = "apw");
    ControlClient& control() { return *m_control; }
    HubsimProcess& hubsim() { return *m_hubsim; }
    // Control commands that must succeed.
    void run(const std::string& command);
    // Waits (bounded) until the server lists exactly this many sessions.
    bool waitForSessionCount(std::size_t count);
    // What hubsim has logged so far.
    std::string logText() const;

private:
    std::string m_logPath;
    std::unique_ptr<ControlClient> m_control;
    std::unique_ptr<HubsimProcess> m_hubsim;
};

} // namespace hubsim::test
