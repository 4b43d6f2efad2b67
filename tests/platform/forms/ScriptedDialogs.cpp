/*
 * Stands in for the user by answering dialogs from four queues, one for each kind, that a test
 * fills beforehand. Each dialog shown takes the front step of its queue and runs it; an empty
 * queue records a test failure and gives a harmless answer, so the code under test can go on. A
 * test can ask isFullyUsed at its end to learn whether steps are left over.
 */
#include "tests/platform/forms/ScriptedDialogs.h"

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

#include <gtest/gtest.h>

namespace forms::testing {

void ScriptedDialogs::answerMessageBox(MsgBoxResult result)
{
    m_messageBoxSteps.push_back([result](const MsgBoxRequest&) { return result; });
}

void ScriptedDialogs::answerMessageBox(MessageBoxStep step)
{
    m_messageBoxSteps.push_back(std::move(step));
}

void ScriptedDialogs::answerModal(ModalStep step)
{
    m_modalSteps.push_back(std::move(step));
}

void ScriptedDialogs::answerCommonDialog(CommonDialogStep step)
{
    m_commonDialogSteps.push_back(std::move(step));
}

void ScriptedDialogs::cancelCommonDialog()
{
    m_commonDialogSteps.push_back([](CommonDialog&, CommonDialogAction) { return false; });
}

void ScriptedDialogs::answerPopupMenu(PopupStep step)
{
    m_popupSteps.push_back(std::move(step));
}

bool ScriptedDialogs::isFullyUsed() const
{
    return m_messageBoxSteps.empty() && m_modalSteps.empty() && m_commonDialogSteps.empty() &&
           m_popupSteps.empty();
}

MsgBoxResult ScriptedDialogs::messageBox(const MsgBoxRequest& request)
{
    // Recorded before the answer, so unexpected boxes are in the list too.
    m_messageBoxes.push_back(request);
    if (m_messageBoxSteps.empty()) {
        ADD_FAILURE() << "unexpected message box: " << request.prompt.toStdString();
        return closeAnswer(request.buttons);
    }
    // The step leaves the queue before it runs, so a step that leads to another message box, or
    // queues one, finds the next answer at the front. The other kinds do the same.
    const MessageBoxStep step = std::move(m_messageBoxSteps.front());
    m_messageBoxSteps.pop_front();
    return step(request);
}

void ScriptedDialogs::runModal(Form& form)
{
    // Shown first, so that the step finds the form visible and modal.
    form.showModalWindow();
    if (m_modalSteps.empty()) {
        ADD_FAILURE() << "unexpected modal form: " << form.name().toStdString();
    } else {
        const ModalStep step = std::move(m_modalSteps.front());
        m_modalSteps.pop_front();
        step(form);
    }
    // The step may have unloaded the form, so that is asked first. A form left open is hidden, or
    // it would stay modal over the rest of the test.
    if (form.isLoaded() && form.isShownModally()) {
        ADD_FAILURE() << "the script left the modal form open: " << form.name().toStdString();
        form.hide();
    }
}

bool ScriptedDialogs::commonDialog(CommonDialog& dialog, CommonDialogAction action)
{
    if (m_commonDialogSteps.empty()) {
        ADD_FAILURE() << "unexpected common dialog: " << dialog.name().toStdString();
        return false;
    }
    const CommonDialogStep step = std::move(m_commonDialogSteps.front());
    m_commonDialogSteps.pop_front();
    return step(dialog, action);
}

void ScriptedDialogs::popupMenu(Form&, Menu& menu)
{
    if (m_popupSteps.empty()) {
        ADD_FAILURE() << "unexpected pop-up menu: " << menu.name().toStdString();
        return;
    }
    const PopupStep step = std::move(m_popupSteps.front());
    m_popupSteps.pop_front();
    // A null choice means that the menu was closed without choosing.
    if (Menu* chosen = step(menu))
        chosen->choose();
}

} // namespace forms::testing
