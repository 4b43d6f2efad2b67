/*
 * Drives the desk window with mouse and keys and reads back from hubsim what arrived. A test joins
 * a show first; join switches the trace on last, so the requests of joining stay out of it.
 * Reading a trace line uses it up, and requestsReceived, hubsimReceived and deskFallsQuiet all
 * take from that one stream, so a line passed over by one is gone for the others. lineRow and
 * switchesRow ask hubsim for its present state instead and leave the trace to the others.
 */
#include "tests/desk/lineboard/CallControlTest.h"

#include "desk/session/ConnectionStates.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Control.h"
#include "platform/forms/MsgBox.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace desk_testing {

namespace {

// The desk's own last request: a key that dials nothing.
const std::string EndMark = "PostDialKey SSN_=0 KEY_=0";

// "<time> IN s1 13 PostLineButton SSN_=0 LINE=2 COL_=1" -> "PostLineButton SSN_=0 LINE=2 COL_=1".
std::string requestOf(const std::string& trace) {
    const std::size_t in = trace.find("IN s");
    if (in == std::string::npos)
        return {};
    std::istringstream words(trace.substr(in));
    std::string direction;
    std::string session;
    std::string id;
    // Direction, session and id are dropped, since they can differ from run to run. getline then
    // keeps the blank before the request, which substr(1) removes; on an empty string substr(1)
    // would throw.
    words >> direction >> session >> id;
    std::string rest;
    std::getline(words, rest);
    return rest.empty() ? rest : rest.substr(1);
}

// Text and update-all requests are left out, so tests can compare exact lists of button commands.
bool isCommandOfTheLineBoard(const std::string& request) {
    return request.rfind("Post", 0) == 0 && request.rfind("PostText", 0) != 0 &&
           request.rfind("PostUpdateAll", 0) != 0;
}

} // namespace

const std::string CallControlTest::Show = "HOST1 \"Morning Talk\"";

void CallControlTest::SetUp() {
    DeskTest::SetUp();
    startServer();
    // Closing the window asks nothing.
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
}

void CallControlTest::join(AttachAs attach, const QString& station) {
    if (!desk().isLoaded())
        loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), attach, station);
    desk().show();
    serverCommand("trace on");
}

void CallControlTest::useFourHybrids() {
    desk().mnuHybrid[1].click.raise(1);
    // ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(desk().state.layout.FourHybridMode);
    EnableCallControls(desk().desk());
}

std::vector<std::string> CallControlTest::requestsReceived() {
    // Sent after the clicks under test, so its arrival shows that their requests have come in.
    desk().Scora().PostDialKey(QStringLiteral("PostDialKey - Session=0,Key=0"), 0, 0);
    std::vector<std::string> requests;
    for (std::string trace = control().nextTrace(); !trace.empty(); trace = control().nextTrace()) {
        const std::string request = requestOf(trace);
        // Tested before the filter, because the mark also begins with Post and would otherwise end
        // up in the list.
        if (request == EndMark)
            return requests;
        if (isCommandOfTheLineBoard(request))
            requests.push_back(request);
    }
    // Makes the comparison in the test fail with a readable reason when the trace runs dry first.
    requests.push_back("(the end mark never came)");
    return requests;
}

std::string CallControlTest::lineRow(int line) {
    const hubsim::test::ControlAnswer answer = control().command("lines " + Show);
    const std::string prefix = "L" + std::to_string(line) + " ";
    const auto row = std::find_if(answer.lines.begin(), answer.lines.end(),
                                  [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    return row == answer.lines.end() ? "(no row: " + answer.describe() + ")" : *row;
}

std::string CallControlTest::switchesRow() {
    const hubsim::test::ControlAnswer answer = control().command("lines " + Show);
    return answer.lines.empty() ? "(no rows: " + answer.describe() + ")" : answer.lines.back();
}

void CallControlTest::clickWithMouse(forms::Control& control, Qt::MouseButton button) {
    QWidget* widget = control.widget();
    ASSERT_NE(widget, nullptr) << control.name().toStdString();
    const QPoint middle = widget->rect().center();
    QTest::mousePress(widget, button, Qt::NoModifier, middle);
    QTest::mouseRelease(widget, button, Qt::NoModifier, middle);
}

void CallControlTest::typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* target) {
    QTest::keyClick(target ? target : desk().window(), key, modifiers);
}

bool CallControlTest::hubsimReceived(const std::vector<std::string>& fragments, std::string& seen) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string trace = control().nextTrace(1s);
        if (trace.find(" IN ") == std::string::npos)
            continue;
        // Near misses are kept for the failure message. front() needs at least one fragment in the
        // list.
        if (trace.find(fragments.front()) != std::string::npos)
            seen += trace + "\n";
        bool all = true;
        for (const std::string& fragment : fragments)
            all = all && trace.find(fragment) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

bool CallControlTest::deskFallsQuiet() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        // Quiet means one whole second without a trace line; lines read until then are discarded.
        if (control().nextTrace(1s).empty())
            return true;
    }
    return false;
}

void CallControlTest::storeShowToJoinAtStart(const QString& station) {
    storeRememberedSession(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"), station);
}

int CallControlTest::linkDownBoxes() {
    return static_cast<int>(
        std::count_if(dialogs().messageBoxes().begin(), dialogs().messageBoxes().end(),
                      [](const forms::MsgBoxRequest& box) {
                          return box.prompt == QStringLiteral("Link to server is down!");
                      }));
}

} // namespace desk_testing
