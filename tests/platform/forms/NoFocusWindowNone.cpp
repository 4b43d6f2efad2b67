#include "tests/platform/forms/NoFocusWindow.h"

// Built without X11: no other program's window can be made.
NoFocusWindow::NoFocusWindow(QPoint, int, int) {}

NoFocusWindow::~NoFocusWindow() = default;

bool NoFocusWindow::isViewable()
{
    return false;
}

QPoint NoFocusWindow::center()
{
    return {};
}

void NoFocusWindow::movePointerOver() {}
