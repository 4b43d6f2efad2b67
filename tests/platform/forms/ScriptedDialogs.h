#pragma once

// A dialog presenter for tests: message boxes, modal forms, common dialogs and
// pop-up menus are answered from a script that the test writes beforehand.
// Something shown without a scripted answer fails the test and is answered
// as if closed (Cancel, or the form hidden).
//
// A modal form is shown (visible, modal) while its script step runs; the step
// acts on it as a user would (sets texts, clicks buttons) and must hide or
// unload it, or the test fails.
//
// Thread: the GUI thread.

#include "platform/forms/DialogPresenter.h"

#include <deque>
#include <functional>
#include <vector>

namespace forms::testing {

class ScriptedDialogs final : public DialogPresenter {
public:
    using MessageBoxStep = std::function<MsgBoxResult(const MsgBoxRequest&)>;
    using ModalStep = std::function<void(Form&)>;
    using CommonDialogStep = std::function<bool(CommonDialog&, CommonDialogAction)>;
    using PopupStep = std::function<Menu*(Menu&)>;

    void answerMessageBox(MsgBoxResult result);
    void answerMessageBox(MessageBoxStep step);
    void answerModal(ModalStep step);
    void answerCommonDialog(CommonDialogStep step);
    // Cancels the next common dialog.
    void cancelCommonDialog();
    void answerPopupMenu(PopupStep step);

    // Every message box shown, in order.
    const std::vector<MsgBoxRequest>& messageBoxes() const { return m_messageBoxes; }
    bool isFullyUsed() const;

    MsgBoxResult messageBox(const MsgBoxRequest& request) override;
    void runModal(Form& form) override;
    bool commonDialog(CommonDialog& dialog, CommonDialogAction action) override;
    void popupMenu(Form& form, Menu& menu) override;

private:
    std::deque<MessageBoxStep> m_messageBoxSteps;
    std::deque<ModalStep> m_modalSteps;
    std::deque<CommonDialogStep> m_commonDialogSteps;
    std::deque<PopupStep> m_popupSteps;
    std::vector<MsgBoxRequest> m_messageBoxes;
};

} // namespace forms::testing
