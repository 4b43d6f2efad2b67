#include "platform/forms/DialogPresenter.h"

#include "platform/forms/QtDialogPresenter.h"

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
}

OpenModalDialog::~OpenModalDialog()
{
    --s_openModalDialogs;
}

} // namespace forms
