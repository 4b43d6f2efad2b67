#include "platform/forms/DialogPresenter.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/QtDialogPresenter.h"

#include <QAbstractEventDispatcher>

#include <utility>
#include <vector>

namespace forms {

namespace {

std::shared_ptr<DialogPresenter>& installedPresenter()
{
    static std::shared_ptr<DialogPresenter> presenter = std::make_shared<QtDialogPresenter>();
    return presenter;
}

// GUI thread only, as every presenter call is.
int s_openModalDialogs = 0;
// For each depth k: when more than k dialogs came to be open (the desk
// clock's tick count), and the milliseconds of earlier such stretches.
std::vector<std::uint32_t> s_openedAbove;
std::vector<std::uint64_t> s_closedMsAbove;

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

int openModalDialogs()
{
    return s_openModalDialogs;
}

std::uint64_t modalDialogMsAbove(int depth)
{
    if (depth < 0 || static_cast<std::size_t>(depth) >= s_closedMsAbove.size())
        return 0;
    const auto index = static_cast<std::size_t>(depth);
    std::uint64_t total = s_closedMsAbove[index];
    if (s_openModalDialogs > depth) // Unsigned: the tick count wraps.
        total += deskClock().tickCount() - s_openedAbove[index];
    return total;
}

OpenModalDialog::OpenModalDialog()
{
    const auto depth = static_cast<std::size_t>(s_openModalDialogs);
    if (s_openedAbove.size() <= depth) {
        s_openedAbove.resize(depth + 1);
        s_closedMsAbove.resize(depth + 1);
    }
    s_openedAbove[depth] = deskClock().tickCount();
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
    const auto depth = static_cast<std::size_t>(s_openModalDialogs);
    s_closedMsAbove[depth] += deskClock().tickCount() - s_openedAbove[depth];
}

} // namespace forms
