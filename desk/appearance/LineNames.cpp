/*
 * Captions the line-number labels with plain numbers or with names from the settings store. Both
 * ways go through forEachLabel, so they cover the same lines and columns. CurrentShowName is part
 * of the key and must be set before names are loaded. Stored value names count lines from 0, while
 * captions and the key's Hyb part count from 1.
 */
#include "desk/appearance/LineNames.h"

#include "desk/session/SettingsStore.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include <algorithm>
#include <functional>

namespace {

// The column must be 0 to 3; it indexes the table unchecked.
forms::ControlArray<forms::Label>& labelsOf(ScoraWindow& w, int column) {
    forms::ControlArray<forms::Label>* const labels[HybridColumnCount] = {
        &w.LineNum_1, &w.LineNum_2, &w.LineNum_3, &w.LineNum_4};
    return *labels[column];
}

int columnsShown(const LayoutState& layout) {
    return layout.FourHybridMode ? HybridColumnCount : 2;
}

// Each label of the show's lines in the columns shown, with its line and column.
void forEachLabel(ScoraWindow& w, const LayoutState& layout, const SessionState& session,
                  const std::function<void(forms::Label&, int line, int column)>& visit) {
    const int lines = std::min(session.LineCount, LineSlotCount);
    for (int column = 0; column < columnsShown(layout); ++column) {
        forms::ControlArray<forms::Label>& labels = labelsOf(w, column);
        for (int line = 0; line < lines; ++line) {
            // A show can have more lines than a column has labels, so missing ones are passed
            // over.
            if (labels.exists(line))
                visit(labels[line], line, column);
        }
    }
}

} // namespace

QString LineNamesKey(const QString& showName, int column) {
    // arg applies to the literal alone, so a "%1" inside a show's name stays untouched. Column 2
    // of a show called Morning ends in "Morning\Hyb3\".
    return SettingsStore + showName + QStringLiteral("\\Hyb%1\\").arg(column + 1);
}

QString LineNameValue(std::int32_t line) {
    return QStringLiteral("Line%1").arg(line);
}

void LoadLineNames(ScoraWindow& window, const LayoutState& layout, const SessionState& session) {
    forEachLabel(window, layout, session, [&](forms::Label& label, int line, int column) {
        const QString name = RegGetString(session.SettingsRoot,
                                          LineNamesKey(session.CurrentShowName, column),
                                          LineNameValue(line), {});
        // A blank button tells the screener nothing: a line without a name
        // keeps its number.
        label.setCaption(name.trimmed().isEmpty() ? QString::number(line + 1) : name);
    });
}

void NumberLineLabels(ScoraWindow& window, const LayoutState& layout, const SessionState& session) {
    forEachLabel(window, layout, session, [](forms::Label& label, int line, int) {
        label.setCaption(QString::number(line + 1));
    });
}

void mnuLineNames_Click(ScoraWindow& window, const LayoutState& layout,
                        const SessionState& session) {
    // The two items exclude each other only because each command sets both check marks.
    window.mnuLineNames.setChecked(true);
    window.mnuLineNumbers.setChecked(false);
    LoadLineNames(window, layout, session);
}

void mnuLineNumbers_Click(ScoraWindow& window, const LayoutState& layout,
                          const SessionState& session) {
    window.mnuLineNumbers.setChecked(true);
    window.mnuLineNames.setChecked(false);
    NumberLineLabels(window, layout, session);
}
