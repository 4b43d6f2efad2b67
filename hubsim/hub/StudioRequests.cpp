/*
 * Turns the button messages of a desk into operations on its show's line board, or into flips of
 * the desk's own switches. A board press reads its fields from the request and goes through
 * onBoard, which collects the events the board reports and gives them to the hub to deliver for
 * that show. The desk's own switches live in the session's controls, and the notice of a flip goes
 * to that session alone. Both routes ask canPress before they change anything.
 */
#include "hubsim/hub/StudioRequests.h"

#include "hubsim/hub/Hub.h"
#include "hubsim/wire/Messages.h"
#include "hubsim/world/World.h"

#include <functional>

namespace hubsim {
namespace {

using linkctl::MsgFieldTag;

// The show is tested first, because a session outside a show has no host to ask.
bool canPress(const Session& session) {
    return session.show && session.show->host().isUp();
}

// Runs one operation of the show's board for the session and tells the desks.
void onBoard(Hub& hub, Session& session,
             const std::function<void(LineBoard&, const Actor&, LineBoard::Events&)>& operation) {
    if (!canPress(session))
        return;
    // Local to one press: the operation fills it by reference, and the hub gets it only after the
    // board call has returned.
    LineBoard::Events events;
    operation(session.show->board(), session.actor(), events);
    hub.deliver(*session.show, events);
}

// `flag` points to a member of DeskControls, so one function serves all three switches. `kind`
// must name the same switch as `flag`: nothing else ties the two together.
void toggleDeskSwitch(Hub& hub, Session& session, bool DeskControls::*flag, FlagKind kind) {
    if (!canPress(session))
        return;
    // A reference into the session, so the flip lasts. The notice carries the new value: a switch
    // that was false is sent as true, and the next press sends false.
    bool& value = session.controls.*flag;
    value = !value;
    hub.send(session, *messages::fromEvent(FlagNotice{kind, value}));
}

} // namespace

void pressBusyAll(Hub& hub, Session& session, linkctl::CMsg2&) {
    onBoard(hub, session, [](LineBoard& board, const Actor&, LineBoard::Events& out) {
        board.pressBusyAll(out);
    });
}

void pressDelayDump(Hub& hub, Session& session, linkctl::CMsg2& request) {
    // The desk sends the state it wants, not a toggle. Any value but 0 means down, so a repeated
    // message asks for the same state again.
    const bool down = request.GetInt(MsgFieldTag::Down) != 0;
    onBoard(hub, session, [down](LineBoard& board, const Actor&, LineBoard::Events& out) {
        board.setDelayDump(down, out);
    });
}

void pressDialKey(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const int key = request.GetInt(MsgFieldTag::Key);
    onBoard(hub, session, [key](LineBoard& board, const Actor& actor, LineBoard::Events& out) {
        board.dialKey(actor, key, out);
    });
}

void pressDrop(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const int column = request.GetInt(MsgFieldTag::Column);
    onBoard(hub, session, [column](LineBoard& board, const Actor& actor, LineBoard::Events& out) {
        board.pressDrop(actor, column, out);
    });
}

void pressHold(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const int column = request.GetInt(MsgFieldTag::Column);
    onBoard(hub, session, [column](LineBoard& board, const Actor& actor, LineBoard::Events& out) {
        board.pressHold(actor, column, out);
    });
}

void pressLine(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const int line = request.GetInt(MsgFieldTag::Line);
    const int column = request.GetInt(MsgFieldTag::Column);
    // Needs its own check, as the one in onBoard comes too late to keep a refused press from
    // moving the selection. It is set before the board runs because the actor points at these same
    // controls, so the board already sees the new line.
    if (canPress(session))
        session.controls.selectedLine = line;
    onBoard(hub, session,
            [line, column](LineBoard& board, const Actor& actor, LineBoard::Events& out) {
                board.pressLine(actor, line, column, out);
            });
}

void pressMute(Hub& hub, Session& session, linkctl::CMsg2&) {
    toggleDeskSwitch(hub, session, &DeskControls::mute, FlagKind::Mute);
}

void pressNext(Hub& hub, Session& session, linkctl::CMsg2&) {
    onBoard(hub, session,
            [](LineBoard& board, const Actor&, LineBoard::Events& out) { board.pressNext(out); });
}

void pressRecord(Hub& hub, Session& session, linkctl::CMsg2&) {
    onBoard(hub, session,
            [](LineBoard& board, const Actor&, LineBoard::Events& out) { board.pressRecord(out); });
}

void pressSpeaker(Hub& hub, Session& session, linkctl::CMsg2&) {
    toggleDeskSwitch(hub, session, &DeskControls::speaker, FlagKind::Speaker);
}

void pressTransfer(Hub& hub, Session& session, linkctl::CMsg2&) {
    toggleDeskSwitch(hub, session, &DeskControls::transfer, FlagKind::Transfer);
}

void muteRinger(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const bool on = request.GetInt(MsgFieldTag::On) != 0;
    onBoard(hub, session, [on](LineBoard& board, const Actor&, LineBoard::Events& out) {
        board.setRingMute(on, out);
    });
}

// No notice matches it: the desk never hears of it.
void acousticAdapt(Hub&, Session&, linkctl::CMsg2&) {}

// Goes straight to the hub and not through onBoard, so it has to ask canPress itself.
void updateAll(Hub& hub, Session& session, linkctl::CMsg2&) {
    if (canPress(session))
        hub.fullUpdate(session);
}

} // namespace hubsim
