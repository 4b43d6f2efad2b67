#include "platform/forms/DialogPresenter.h"

#include "platform/forms/QtDialogPresenter.h"

#include <QAbstractEventDispatcher>

#include <utility>

namespace forms {

namespace {

std::shared_ptr<DialogPresenter>& installedPresenter()
{
    static std::shared_ptr<DialogPresenter> presenter = std::make_shared<QtDialogPresenter>();
    return presenter;
}

// GUI thread only, as every presenter call is.
int s_openModalDialogs = 0;

} // namespace

DialogPresenter& dialogPresenter()
{
    return *installedPresenter();
}

std::shared_ptr<DialogPresenter> setDialogPresenter(std::shared_ptr<DialogPresenter> presenter)
{
    if (!presenter)
        presenter = std::make_shared<QtDialogPresenter>();
    return std::exchange(installedPresenter(), std::move(presenter));
}

bool isModalDialogOpen()
{
    return s_openModalDialogs > 0;
}

OpenModalDialog::OpenModalDialog()
{
    ++s_openModalDialogs;
    // The dialog's loop may run inside the delivery of a posted event (a box a
    // link report asked for, a modal form opened by a queued call). The GLib
    // dispatcher takes the wake-ups of the events posted before that delivery
    // began as used, so its nested loop would leave them (the desk's next
    // link events among them) until the dialog closes. A fresh wake-up lets
    // the dialog's loop deliver them.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

OpenModalDialog::~OpenModalDialog()
{
    --s_openModalDialogs;
}

} // namespace forms
