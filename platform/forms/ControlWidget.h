#pragma once

// The Qt widget of a control: the Qt class of its kind, with every event first
// offered to the control's keyboard and mouse routing (InputRouting.h). The
// link to the control is cut when the control lets its widget go, so a widget
// that waits for deferred deletion raises nothing.

#include "platform/forms/InputRouting.h"

#include <QEvent>

#include <utility>

namespace forms {

class Control;

class ControlBinding {
public:
    Control* boundControl() const { return m_control; }
    void unbind() { m_control = nullptr; }

protected:
    explicit ControlBinding(Control& control)
        : m_control(&control)
    {
    }
    ~ControlBinding() = default;

private:
    Control* m_control;
};

template <typename QtBase>
class ControlWidget : public QtBase, public ControlBinding {
public:
    template <typename... Args>
    explicit ControlWidget(Control& control, Args&&... args)
        : QtBase(std::forward<Args>(args)...)
        , ControlBinding(control)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        Control* control = boundControl();
        if (control == nullptr)
            return QtBase::event(event);
        if (routeControlEventBefore(*control, this, event))
            return true;
        const bool handled = QtBase::event(event);
        return routeControlEventAfter(event, handled);
    }
};

} // namespace forms
