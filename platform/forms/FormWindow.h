#pragma once

// The Qt window of a loaded form: a main window (it may carry a menu bar)
// whose central widget is the form's client area. It reports size, state and
// close requests to its form and routes the keyboard and mouse events that
// reach the form itself. retire() cuts the link when the form unloads, so a
// window that waits for deferred deletion reports nothing.

#include <QMainWindow>

namespace forms {

class Form;

class FormClient final : public QWidget {
public:
    FormClient(Form& form, QWidget* parent);
    void retire() { m_form = nullptr; }

protected:
    bool event(QEvent* event) override;

private:
    Form* m_form;
};

class FormWindow final : public QMainWindow {
public:
    explicit FormWindow(Form& form);

    FormClient* client() const { return m_client; }
    void retire();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Form* m_form;
    FormClient* m_client;
};

} // namespace forms
