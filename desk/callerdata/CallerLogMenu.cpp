/*
 * Flips caller logging from the menu and opens the log viewer. The check mark and LogEnabled
 * change together in each branch, so a new path through the handler has to set both.
 */
#include "desk/callerdata/CallerLogMenu.h"

#include "desk/callerdata/CallerDataViewer.h"
#include "desk/state/CallerDataState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Menu.h"
#include "platform/forms/MsgBox.h"

void mnuLogEnable_Click(CallerDataState& callerData, forms::Menu& mnuLogEnable) {
    if (mnuLogEnable.isChecked()) {
        mnuLogEnable.setChecked(false);
        callerData.LogEnabled = false;
        return;
    }
    // Only switching on needs a path; switching off has already returned above. With an empty path
    // neither value is touched and the box is the sole effect.
    if (!callerData.CallerLogPath.isEmpty()) {
        mnuLogEnable.setChecked(true);
        callerData.LogEnabled = true;
        return;
    }
    forms::MsgBox(ScoraWindow::tr("No Database File selected.  You must first select a file "
                                  "before Caller Data can be logged."),
                  forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical,
                  ScoraWindow::tr("Caller Logging Error"));
}

void mnuVCallerLog_Click(CallerDataViewer& viewer) {
    viewer.show(forms::ShowMode::Modeless);
}
