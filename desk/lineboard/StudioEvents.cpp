/*
 * Handles the server's reports about the studio buttons and other desk controls. Every handler
 * writes the report to the log first. Busy All, Record and Delay Dump then show the link as up and
 * set their button's picture, with Busy All and Record also updating the flag that the pressed
 * pictures depend on. Dial Key stops at the link picture, and the rest do nothing beyond the log
 * entry, which is why they take no window or state.
 */
#include "desk/lineboard/StudioEvents.h"

#include "desk/lineboard/LinkStatus.h"
#include "desk/logging/objSysLogger.h"
#include "desk/state/DeskState.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

namespace {

void logReceived(const QString& text) {
    objSysLogger().QuickLog_ReceivedFromDll(text);
}

QString number(std::int32_t value) {
    return QString::number(value);
}

// "<prefix>Session=n,On=b": the form of every report with one flag.
void logFlag(const char* prefix, std::int32_t nSession, std::int32_t bOn) {
    logReceived(QLatin1String(prefix) + QStringLiteral("Session=") + number(nSession) +
                QStringLiteral(",On=") + number(bOn));
}

// The caller id goes in as it came: a text, never a pattern to fill.
void logLineAction(const char* prefix, std::int32_t nSession, const QString& strCallerId,
                   std::int32_t nLine, std::int32_t nColumn) {
    logReceived(QLatin1String(prefix) + QStringLiteral("Session=") + number(nSession) +
                QStringLiteral(",CallerID=") + strCallerId + QStringLiteral(",Line=") +
                number(nLine) + QStringLiteral(",Column=") + number(nColumn));
}

} // namespace

void SendBusyAll(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t bOn) {
    logFlag("Busy All - ", nSession, bOn);
    ShowLinkUp(window, state.session.ServerAddress);
    // Only 1 means on; any other value counts as off. The flag is set before the picture is chosen
    // from it.
    state.lineBoard.BusyAllOn = bOn == 1;
    // The same two pictures that ShowStudioButtonMove shows for a released button, so a report and
    // a mouse release agree.
    showDesignPicture(window.BusyAllButton, state.lineBoard.BusyAllOn
                                                ? QStringLiteral("busyall_4.bmp")
                                                : QStringLiteral("busyall_1.bmp"));
}

void SendRecord(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t bOn) {
    logFlag("Record - ", nSession, bOn);
    ShowLinkUp(window, state.session.ServerAddress);
    // The first blink shows the lit picture, also when the button blinked already.
    state.lineBoard.RecordLampLit = false;
    if (bOn == 1) {
        // No picture is set on this path; the lit one comes with the timer's first blink.
        window.RecBlinkTimer.setEnabled(true);
        return;
    }
    // With the lamp flag already false, a later press shows record_2.bmp, the pressed form of this
    // picture.
    showDesignPicture(window.RecordButton, QStringLiteral("record_1.bmp"));
    window.RecBlinkTimer.setEnabled(false);
}

void SendDelayDump(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t bOn) {
    logFlag("Delay Dump - ", nSession, bOn);
    ShowLinkUp(window, state.session.ServerAddress);
    // The dump keeps no flag in the state: the picture follows each report directly, and 1 alone
    // selects the second one.
    showDesignPicture(window.ProfaneButton,
                      bOn == 1 ? QStringLiteral("profane_2.bmp") : QStringLiteral("profane_1.bmp"));
}

// The state is needed only for the server address in the tool tip; the key is logged as its
// number, not as a character.
void SendDialKey(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t chKey) {
    logReceived(QStringLiteral("Dial Key - Session=%1,Key=%2").arg(nSession).arg(chKey));
    ShowLinkUp(window, state.session.ServerAddress);
}

void SendAnswerLine(std::int32_t nSession, const QString& strCallerId, std::int32_t nLine,
                    std::int32_t nColumn) {
    logLineAction("Answer Line - ", nSession, strCallerId, nLine, nColumn);
}

void SendSelectLine(std::int32_t nSession, const QString& strCallerId, std::int32_t nLine,
                    std::int32_t nColumn) {
    logLineAction("Select Line - ", nSession, strCallerId, nLine, nColumn);
}

void SendSeizeLine(std::int32_t nSession, std::int32_t nLine, std::int32_t nColumn) {
    // Numbers alone can fill a pattern without trouble, unlike the caller id in logLineAction.
    logReceived(QStringLiteral("Seize Line - Session=%1,Line=%2,Column=%3")
                    .arg(nSession)
                    .arg(nLine)
                    .arg(nColumn));
}

void SendHandset(std::int32_t nSession, std::int32_t bOn) {
    logFlag("Handset - ", nSession, bOn);
}

void SendMute(std::int32_t nSession, std::int32_t bOn) {
    logFlag("Mute - ", nSession, bOn);
}

void SendRingMute(std::int32_t nSession, std::int32_t bOn) {
    logFlag("Ring Mute - ", nSession, bOn);
}

void SendSpeaker(std::int32_t nSession, std::int32_t bOn) {
    logFlag("Speaker - ", nSession, bOn);
}

void SendTransfer(std::int32_t nSession, std::int32_t bOn) {
    logFlag("Transfer - ", nSession, bOn);
}
