#pragma once

// The real thing: QMessageBox, nested event loops for modal forms,
// QFileDialog, a font dialog with effects and colour, QColorDialog and QMenu.

#include "platform/forms/DialogPresenter.h"

namespace forms {

class QtDialogPresenter final : public DialogPresenter {
public:
    MsgBoxResult messageBox(const MsgBoxRequest& request) override;
    void runModal(Form& form) override;
    bool commonDialog(CommonDialog& dialog, CommonDialogAction action) override;
    void popupMenu(Form& form, Menu& menu) override;

private:
    bool fileDialog(CommonDialog& dialog, CommonDialogAction action);
    bool fontDialog(CommonDialog& dialog);
    bool colorDialog(CommonDialog& dialog);
};

} // namespace forms
