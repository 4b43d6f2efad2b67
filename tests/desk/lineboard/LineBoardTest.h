#pragma once

// A desk attached to a show on hubsim, whose line and studio reports the
// test sends through the server's control port, each one handled before the
// test looks.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/state/DeskState.h"

#include <string>

namespace desk_testing {

// HOST1 runs "Morning Talk" (12 lines, 4 hybrids, producer station "Desk A")
// and "Late Night" (24 lines, producer station "Desk B").
extern const char* const kLineBoardWorld;

class LineBoardTest : public DeskTest {
protected:
    void SetUp() override;

    // Joins the show at its producer station; the server's full update is
    // handled when it returns.
    void joinMorningTalk();
    void joinLateNight();

    // One raw line state through the server: "3 1 OnAir 12".
    void lineState(int line, int column, const std::string& state, int elapsed = 0);
    void ring(int line, const std::string& callerId = {});

    LineBoardState& lines() { return desk().state.lineBoard; }
    CallerRecord& record(int slot) { return desk().state.callerData.CallerRecords.at(slot); }
    LineState stateOf(int slot) { return lines().LineStates.at(static_cast<std::size_t>(slot)); }
    // The file name of the picture a lamp shows ("1onairm.bmp"), empty for none.
    static QString pictureName(const forms::Image& image);
    // The picture name a lamp picture called `name` has in the present set.
    QString lampName(const char* name);

private:
    void join(const QString& show, const QString& station);

    std::string m_show;
};

} // namespace desk_testing
