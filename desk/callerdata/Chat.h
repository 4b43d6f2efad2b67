#pragma once

// The chat between the desks of a show: the entry box txtChatSend, the
// history MessageWindow (at most 50 lines), the user-name box UserText, and
// the chat lines received from the other desks.
//
// What another desk sends never ends this one and never breaks the history's
// bound: a text that is no chat line is ignored after its log entry, and the
// characters that would break a history line show as blanks.
//
// Thread: the GUI thread.

#include <QString>

class ScoraLink;
struct CallerDataDesk;

// The chat line of `userName` (its control characters left out) with the
// body, posted as a text of type Message with its log line. Raises the
// run-time error of a refusal to the caller.
void PostChatLine(ScoraLink& link, const QString& userName, const QString& body);
// PostChatLine as UserName; a refusal is reported (ReportLinkDown) and
// answered with false.
bool PostChatLineOrReport(CallerDataDesk& desk, const QString& body);

// Enter sends the entry box's text and echoes it; every other key counts, and
// the 257th since the last send is swallowed.
void txtChatSend_KeyPress(CallerDataDesk& desk, int& KeyAscii);
// A key typed into the history goes to the end of the entry box instead.
void MessageWindow_KeyPress(CallerDataDesk& desk, int& KeyAscii);
void UserText_Change(CallerDataDesk& desk);
// Control characters other than Backspace never reach the user name.
void UserText_KeyPress(CallerDataDesk& desk, int& KeyAscii);

// A text of type Message from another desk: shown in the history, its tag
// handled (urgent, or the caller-data handshake).
void ReceiveChatLine(CallerDataDesk& desk, const QString& text);
