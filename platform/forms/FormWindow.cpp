/*
 * Hands the Qt events of a form's window and client area to the form. Each handler that uses
 * m_form tests it first, because retire() nulls it in both widgets and later events then get only
 * Qt's handling. Resize, move and state changes go through QMainWindow before the form hears of
 * them.
 */
#include "platform/forms/FormWindow.h"

#include "platform/forms/Form.h"
#include "platform/forms/InputOrder.h"
#include "platform/forms/InputRouting.h"

#include <QCloseEvent>
#include <QLayout>

namespace forms {

FormClient::FormClient(Form& form, QWidget* parent)
    : QWidget(parent)
    , m_form(&form)
{
    // Without tracking, Qt reports mouse moves only while a button is down.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

bool FormClient::event(QEvent* event)
{
    if (m_form == nullptr)
        return QWidget::event(event);
    // The result is dropped on purpose of order: the form sees the event first, then QWidget
    // handles it in either case.
    routeFormEvent(*m_form, this, event);
    return QWidget::event(event);
}

FormWindow::FormWindow(Form& form)
    : m_form(&form)
    , m_client(new FormClient(form, this))
{
    setCentralWidget(m_client);
    // The form decides its size; the layout must not impose a minimum.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFocusPolicy(Qt::StrongFocus);
    installInputOrder();
}

void FormWindow::retire()
{
    m_form = nullptr;
    m_client->retire();
}

bool FormWindow::event(QEvent* event)
{
    // Only keys are routed here, and a true result keeps them from QMainWindow.
    if (m_form != nullptr && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        if (routeFormEvent(*m_form, this, event))
            return true;
    }
    return QMainWindow::event(event);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_form != nullptr)
        m_form->windowGeometryChanged();
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (m_form != nullptr)
        m_form->windowGeometryChanged();
}

void FormWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (m_form != nullptr && event->type() == QEvent::WindowStateChange)
        m_form->windowGeometryChanged();
    // ActivationChange comes on gaining and losing activation; the isActiveWindow() test passes
    // only the loss.
    if (m_form != nullptr && event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_form->windowDeactivated();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (m_form == nullptr) {
        event->accept();
        return;
    }
    m_form->windowCloseRequested(*event);
}

} // namespace forms
