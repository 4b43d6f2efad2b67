#include "desk/session/LanguageMenu.h"

#include "desk/logging/AnsiText.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskStartup.h"
#include "desk/session/MenuList.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/RuntimeError.h"

#include <QFile>

namespace {

const QString AppValue = QStringLiteral("APP");

// The lines of the list as a line-by-line read gives them: CR LF, LF or CR
// ends a line, and a last line without an end counts.
QList<QByteArray> listLines(QByteArray bytes) {
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void LoadLanguageMenu(ScoraWindow& window, SessionState& session) {
    const QString current = RegGetString(session.SettingsRoot, LanguageKey, AppValue, {});
    QFile list(QString::fromLatin1(LanguageListFile));
    if (!list.exists()) {
        // The language's own name, as the list would give it.
        window.mnuLangTypes[0].setCaption(QStringLiteral("English"));
        window.mnuLangTypes[0].setChecked(true);
        return;
    }
    // A list that cannot be read deliberately leaves the menu as designed.
    if (!list.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = listLines(list.readAll());
    for (int index = 0; index < lines.size() && index < LanguageCount; ++index) {
        const QString line = fromAnsi(lines[index]);
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            return;
        LanguageEntry& entry = session.Languages[static_cast<std::size_t>(index)];
        entry.Caption = line.left(comma);
        entry.ProgramFile = line.mid(comma + 1);
        forms::Menu& item = menuListItem(window.mnuLangTypes, index);
        item.setVisible(true);
        item.setCaption(entry.Caption);
        item.setChecked(entry.ProgramFile == current);
    }
}

void mnuLangTypes_Click(DeskContext& desk, ApplicationLogSettings& logSettings, std::int32_t index,
                        const std::function<void(int)>& endProgram) {
    if (index < 0 || index >= LanguageCount)
        return;
    // The build that comes up carries on where this one was left: the caller
    // log and the schedule switched on during the show stay on.
    try {
        SaveSettingsOnEnd(desk, logSettings);
    } catch (const forms::RuntimeError&) {
        // Deliberately dropped: the change of language goes on regardless.
    }
    const SessionState& session = desk.state.session;
    RegSaveString(session.SettingsRoot, LanguageKey, AppValue,
                  session.Languages[static_cast<std::size_t>(index)].ProgramFile);
    FlushApplicationLog();
    if (endProgram)
        endProgram(1);
}
