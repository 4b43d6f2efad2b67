#pragma once

// The fixture of the screener's commands: a desk joined to "Morning Talk"
// (12 lines, 4 hybrids) on hubsim and shown, with what hubsim receives from
// it traced on the control connection.

#include "tests/desk/fixture/DeskTest.h"

#include <QString>

#include <string>
#include <vector>

namespace forms {
class Control;
}

namespace desk_testing {

class CallControlTest : public DeskTest {
protected:
    void SetUp() override;

    // Loads the desk when it is not yet, joins the show as asked, shows the
    // window and starts the trace.
    void join(AttachAs attach, const QString& station = {});
    // Four hybrids shown, their buttons usable.
    void useFourHybrids();

    // The button and dial requests hubsim received from the desk since the
    // last call, in order, as the trace writes them
    // ("PostLineButton SSN_=0 LINE=2 COL_=1"). A last request of the desk's
    // own marks the end, so nothing is waited for that never comes.
    std::vector<std::string> requestsReceived();

    // hubsim's row of a line ("L2 OnAir hybrid=0 time=0 dir=in clid=\"555\"")
    // and its row of the studio switches ("record=0 busyall=0 dump=0 ringmute=0").
    std::string lineRow(int line);
    std::string switchesRow();

    // A mouse button down and up on the control, as the screener clicks.
    static void clickWithMouse(forms::Control& control, Qt::MouseButton button = Qt::LeftButton);
    // A key down and up at the main window, or at the given widget (which
    // has the focus then).
    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 QWidget* target = nullptr);

    // True once a request that holds every fragment went in to hubsim (the
    // trace on), within a bound; the requests of the first fragment's kind
    // seen meanwhile are added to seen, for a failure's message.
    bool hubsimReceived(const std::vector<std::string>& fragments, std::string& seen);
    // True once the desk has sent nothing for a second, within a bound.
    bool deskFallsQuiet();

    // The settings of a desk that joins "Morning Talk" on HOST1 as alice at its
    // start, attached to the station given.
    void storeShowToJoinAtStart(const QString& station);
    // "Link to server is down!" boxes shown so far.
    int linkDownBoxes();

    static const std::string Show;
};

} // namespace desk_testing
