/*
 * Sends and receives chat lines and keeps the history box within its limit. Enter in the entry box
 * posts the message and, once the post has succeeded, echoes it to the history and empties the
 * box. A received line is split first, and its leading tag then decides whether it is displayed,
 * answered or passed to the caller-data handshake. Both ways share ChatLineCount, so every line
 * added to the history needs exactly one call of cutHistory.
 */
#include "desk/callerdata/Chat.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/callerdata/CallerDataDesk.h"
#include "desk/callerdata/CallerDataSync.h"
#include "desk/callerdata/CallerTextPost.h"
#include "desk/callerdata/ChatLine.h"
#include "desk/lineboard/LineModel.h"
#include "desk/logging/objSysLogger.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Color.h"

namespace {

constexpr int HistoryLineLimit = 50;
constexpr int ChatKeyLimit = 256;
constexpr int EnterKey = 13;
constexpr int BackspaceKey = 8;

const QString UrgentTag = QStringLiteral("<u>");
const QString LineEnd = QStringLiteral("\r\n");

// The new line at the end of the history, in the urgent style (bold red) or
// in the normal one (not bold, the fore colour of line 0's row).
void addHistoryLine(CallerDataDesk& desk, const QString& line, bool urgent) {
    const forms::OleColor colour =
        urgent ? forms::RGB(255, 0, 0) : desk.lineStyles.LineForeColor(0);
    desk.window.MessageWindow.appendText(line, urgent, colour);
}

// Counts the line just added or about to be; past the limit the first line
// goes (a history without a line end, edited by hand, loses nothing).
void cutHistory(CallerDataDesk& desk) {
    // A reference, so the changes below reach the shared state. The 51st line raises the count to
    // 51, the first line is cut and the count returns to 50.
    int& lines = desk.state.callerData.ChatLineCount;
    ++lines;
    if (lines <= HistoryLineLimit)
        return;
    desk.window.MessageWindow.cutFirstLine();
    --lines;
}

void sendEntryBox(CallerDataDesk& desk) {
    ScoraWindow& w = desk.window;
    CallerDataState& chat = desk.state.callerData;
    QString& userName = desk.state.session.UserName;
    // Taken from the box before the post, because PostChatLineOrReport signs the line with the
    // UserName of the session, not with the box's text.
    userName = w.UserText.text();
    const QString message = w.txtChatSend.text();
    objSysLogger().QuickLog_ChatEdited(message);
    // What did not go stays in the box for the screener to send again.
    if (!PostChatLineOrReport(desk, message))
        return;
    // Here the tag only selects the style of the echo and stays in its text; the receiving side
    // removes it and writes its own urgent mark.
    const bool urgent = HasChatTag(message, UrgentTag);
    // Name and message are cleaned separately and LineEnd is added afterwards, since
    // AsOneHistoryLine would turn its two characters into blanks.
    addHistoryLine(desk,
                   AsOneHistoryLine(userName) + QStringLiteral(" > ") + AsOneHistoryLine(message) +
                       LineEnd,
                   urgent);
    cutHistory(desk);
    w.MessageWindow.setSelStart(static_cast<int>(w.MessageWindow.text().size()) - 1);
    w.txtChatSend.setText(QString());
    chat.ChatKeyCount = 0;
}

} // namespace

void PostChatLine(ScoraLink& link, const QString& userName, const QString& body) {
    PostDeskText(link, static_cast<std::int32_t>(TextType::Message), 0,
                 MakeChatLine(WithoutControlCodes(userName), body));
}

bool PostChatLineOrReport(CallerDataDesk& desk, const QString& body) {
    return PostDeskTextOrReport(
        desk, static_cast<std::int32_t>(TextType::Message), 0,
        MakeChatLine(WithoutControlCodes(desk.state.session.UserName), body));
}

void txtChatSend_KeyPress(CallerDataDesk& desk, int& KeyAscii) {
    if (KeyAscii == EnterKey) {
        sendEntryBox(desk);
        return;
    }
    // Backspace counts as well, so this limits the keystrokes since the last send, not the length
    // of the text.
    if (++desk.state.callerData.ChatKeyCount > ChatKeyLimit)
        KeyAscii = 0;
}

void MessageWindow_KeyPress(CallerDataDesk& desk, int& KeyAscii) {
    forms::TextBox& entry = desk.window.txtChatSend;
    // The key was typed into another control, so it is appended by hand, even when the entry box
    // can't take the focus. Clearing KeyAscii at the end keeps the history from taking it too.
    entry.setText(entry.text() + QChar(static_cast<char16_t>(KeyAscii)));
    if (entry.canTakeFocusNow())
        entry.setFocus();
    entry.setSelStart(static_cast<int>(entry.text().size()));
    KeyAscii = 0;
}

void UserText_Change(CallerDataDesk& desk) {
    desk.state.session.UserName = desk.window.UserText.text();
}

void UserText_KeyPress(CallerDataDesk&, int& KeyAscii) {
    // The separators of a chat line are among these codes; in a name they would shift where
    // ParseChatLine finds the sender's end.
    if (KeyAscii < 32 && KeyAscii != BackspaceKey)
        KeyAscii = 0;
}

void ReceiveChatLine(CallerDataDesk& desk, const QString& text) {
    const std::optional<ChatLineParts> parts = ParseChatLine(text);
    if (!parts)
        return;
    QString body = parts->body;
    bool urgent = false;
    // Taken before body is changed: its length is what gets stripped, whatever the case of its
    // letters.
    const QString tag = ChatTag(body);
    if (HasChatTag(body, UrgentTag)) {
        body.remove(0, tag.size());
        urgent = true;
    } else if (HasChatTag(body, JoinTag)) {
        body.remove(0, tag.size());
        // A join line continues to the display below with its tag removed, whereas reply and pick
        // lines return and never reach the history.
        AnswerJoin(desk);
    } else if (HasChatTag(body, ReplyTag)) {
        TakeReply(desk, body.mid(tag.size()));
        return;
    } else if (HasChatTag(body, PickTag)) {
        TakePick(desk, body.mid(tag.size()));
        return;
    }
    // Checked after the tags, so the handshake is served even while the history is disabled.
    if (!desk.window.MessageWindow.isEnabled())
        return;
    const QString line = AsOneHistoryLine(parts->sender) +
                         (urgent ? QStringLiteral("> URGENT!!! ") : QStringLiteral("> ")) +
                         AsOneHistoryLine(body) + LineEnd;
    // Room is made first: with 50 lines the count goes to 51, the oldest line leaves, and the new
    // one becomes the 50th.
    cutHistory(desk);
    addHistoryLine(desk, line, urgent);
}
