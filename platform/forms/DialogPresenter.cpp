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

} // namespace forms
