#pragma once

// The handshake by which a desk that joins a running show receives the caller
// data the others hold, carried on chat lines that begin with a tag: the new
// desk announces itself ("<b>"), every desk present answers with its DeskId
// ("<r>"), the new desk picks the first answer ("<m>"), and the picked desk
// posts its caller fields again. No desk is addressed; each decides from the
// tag and its own state.
//
// Thread: the GUI thread.

#include <QString>

class ScoraLink;
struct CallerDataDesk;
struct CallerDataState;

inline const QString JoinTag = QStringLiteral("<b>");
inline const QString ReplyTag = QStringLiteral("<r>");
inline const QString PickTag = QStringLiteral("<m>");

// "<b>Hi. I have joined the Show.", posted right after an attach; the desk
// then picks the first answer it sees, whatever it picked in an earlier show.
// Raises the run-time error of a refusal to the caller.
void PostJoinLine(ScoraLink& link, CallerDataState& callerData, const QString& userName);

// Another desk has joined: "<r>" and this desk's DeskId; the answer stays
// open to one pick.
void AnswerJoin(CallerDataDesk& desk);
// An answer: picked ("<m>" and the answer's number) while this desk has
// picked none since it announced itself.
void TakeReply(CallerDataDesk& desk, const QString& answeredId);
// A pick: when it names this desk (its DeskId as text, case ignored) and this
// desk has answered a join since its last repost, every caller field it holds
// goes to the show again; any other pick of it is ignored.
void TakePick(CallerDataDesk& desk, const QString& pickedId);

// For every line of the show and, within a line, Name, Location, Comments and
// Phone: the value that every desk of the show was last told (the caller
// record), when it holds more than blanks. A grid that was cleared (after a
// reconnect or a change of show) therefore wipes nothing on the other desks.
// The first refused post is reported and ends the repost.
void RepostAllCallerData(CallerDataDesk& desk);
