#pragma once

// The caller data's tests on a whole desk joined to "Morning Talk" (12 lines)
// on hubsim, with another desk of the show (bob's, a bare link) that posts
// texts to it and reads what it posts.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/callerdata/CallerDataDesk.h"
#include "desk/state/DeskState.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace callerdata_testing {

class CallerDataTest : public desk_testing::DeskTest {
protected:
    void SetUp() override;

    // Bob's desk joins first, then this desk without a station; bob has read
    // everything up to this desk's join line.
    void joinWithOtherDesk();

    CallerDataDesk& callerData() { return desk().callerData(); }
    CallerRecord& record(int line) {
        return desk().state.callerData.CallerRecords[static_cast<std::size_t>(line)];
    }

    // A text that bob's desk posts to the show.
    void postFromOther(int type, int line, const std::string& text);
    // A chat line of bob's with this body.
    void chatFromOther(const std::string& body);
    // Returns once the desk has handled everything bob posted before: bob
    // posts a phone number on line 23, which a 12-line show keeps in its
    // record only, and the desk is pumped until it has it.
    void syncWithOther();

    // What this desk posted since the last call, as bob receives it ("21 T0
    // L3 'Ann'"): the desk posts a marker, and everything before it is read.
    std::vector<std::string> postedToOther();

    // Every message of the application log so far.
    QStringList logLines();

    std::unique_ptr<hubsim::test::DeskClient> other;

private:
    int m_syncCount = 0;
    int m_markerCount = 0;
};

} // namespace callerdata_testing
