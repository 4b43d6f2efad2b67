#include "platform/forms/InputRouting.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyReleaseHoldBack.h"
#include "platform/forms/UnhandledError.h"
#include "platform/win32/CodePage.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace forms {

namespace {

// A key event that routing re-sends with a changed character goes straight to the widget.
bool s_redispatching = false;

// The control or form that saw the last left press, for Click.
const void* s_pressedTarget = nullptr;

// A dead key waiting for the character it accents; 0 when none waits. Like
// the designed platform's keyboard layouts, it waits across focus changes.
int s_pendingDeadKey = 0;

class RedispatchScope {
public:
    RedispatchScope() { s_redispatching = true; }
    ~RedispatchScope() { s_redispatching = false; }
    RedispatchScope(const RedispatchScope&) = delete;
    RedispatchScope& operator=(const RedispatchScope&) = delete;
};

void insertInstead(QWidget* widget, const QKeyEvent& original, int keyAscii)
{
    int key = Qt::Key_unknown;
    if (keyAscii == 8)
        key = Qt::Key_Backspace;
    else if (keyAscii == 13)
        key = Qt::Key_Return;
    else if (keyAscii == 27)
        key = Qt::Key_Escape;
    QKeyEvent replacement(QEvent::KeyPress, key, original.modifiers() & Qt::ShiftModifier,
                          QString(QChar(static_cast<char16_t>(keyAscii))), original.isAutoRepeat());
    const RedispatchScope scope;
    QCoreApplication::sendEvent(widget, &replacement);
}

bool isReturnKey(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isEscapeKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier;
}

bool isAltCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}

bool usable(Control* control)
{
    return control != nullptr && control->isShownOnScreen() && control->isEnabledForInput();
}

// The key-down handlers: the form's when it sees the key, then the control's.
// True when one of them consumed the key by setting its code to 0; a key
// without a code cannot be consumed that way and goes on to the control.
bool raiseKeyDown(Form& form, Control* control, int keyCode, int shift)
{
    if (control == nullptr || form.keyPreview()) {
        int code = keyCode;
        form.raiseKeyDown(code, shift);
        if (keyCode != 0 && code == 0)
            return true;
    }
    if (control != nullptr) {
        int code = keyCode;
        control->keyDown.raise(control->index(), code, shift);
        if (keyCode != 0 && code == 0)
            return true;
    }
    return false;
}

// Enter and Escape on the buttons that take them; true when one was clicked.
bool clickButtonOfKey(Form& form, Control* control, const QKeyEvent& event)
{
    if (isReturnKey(event) && control != nullptr && control->activatesOnReturn()) {
        control->performClick();
        return true;
    }
    if (isReturnKey(event) && (control == nullptr || !control->wantsReturnKey())) {
        Control* button = form.defaultButton();
        if (usable(button)) {
            button->performClick();
            return true;
        }
    }
    if (isEscapeKey(event)) {
        Control* button = form.cancelButton();
        if (usable(button)) {
            button->performClick();
            return true;
        }
    }
    return false;
}

// A typed character through the KeyPress handlers: what goes into the box,
// 0 for nothing. The desk's texts travel in the ANSI code page, so a
// character that the code page cannot carry is refused before anybody sees
// it, and so is one that a handler put in its place: the box never shows what
// would be sent otherwise.
int raiseKeyPress(Form& form, Control* control, int keyAscii)
{
    if (!win32::isAnsiCharacter(static_cast<char32_t>(keyAscii)))
        return 0;
    int ascii = keyAscii;
    if (control == nullptr || form.keyPreview()) {
        form.raiseKeyPress(ascii);
        if (ascii == 0)
            return 0;
    }
    if (control != nullptr) {
        control->keyPress.raise(control->index(), ascii);
        if (ascii == 0)
            return 0;
    }
    return win32::isAnsiCharacter(static_cast<char32_t>(ascii)) ? ascii : 0;
}

// A dead key's accent on the character typed after it: the characters they
// make, each through KeyPress as a key's character. The accent and the
// character stay apart where they do not combine.
void typeComposed(Form& form, Control* control, QWidget* widget, const QKeyEvent& event,
                  int deadKey, int keyAscii)
{
    const QString composed = composeWithDeadKey(deadKey, static_cast<char32_t>(keyAscii));
    for (const char32_t typed : composed.toUcs4()) {
        if (!form.isLoaded())
            return;
        const int ascii = raiseKeyPress(form, control, static_cast<int>(typed));
        if (ascii == 0)
            continue;
        // The first character may have opened an editor inside the widget (a grid's cell).
        QWidget* focused = widget->window()->focusWidget();
        insertInstead(focused != nullptr && widget->isAncestorOf(focused) ? focused : widget,
                      event, ascii);
    }
}

// control is null when the form itself has the focus.
bool routeKeyPress(Form& form, Control* control, QWidget* widget, const QKeyEvent& event)
{
    if (s_redispatching)
        return false;
    settleHeldKeyRelease(event);
    bool consumed = false;
    runGuarded([&] {
        const bool takenByKeyDown =
            raiseKeyDown(form, control, keyCodeOf(event), shiftStateOf(event.modifiers()));
        // A KeyDown handler that unloaded its form (Enter in a login box) took
        // the key with it: nothing of the form may see it again, or reload it.
        if (takenByKeyDown || !form.isLoaded() || clickButtonOfKey(form, control, event)) {
            consumed = true;
            return;
        }
        if (isDeadKey(event.key())) {
            s_pendingDeadKey = event.key();
            consumed = true;
            return;
        }
        const int keyAscii = keyAsciiOf(event);
        if (keyAscii == 0) {
            // Alt with a character key that no menu took types nothing.
            consumed = isAltCharacter(event);
            return;
        }
        if (s_pendingDeadKey != 0) {
            const int deadKey = std::exchange(s_pendingDeadKey, 0);
            if (keyAscii >= 0x20) {
                consumed = true;
                typeComposed(form, control, widget, event, deadKey, keyAscii);
                return;
            }
        }
        const int ascii = raiseKeyPress(form, control, keyAscii);
        if (ascii == keyAscii)
            return;
        consumed = true;
        if (ascii != 0)
            insertInstead(widget, event, ascii);
    });
    return consumed;
}

// What an input method composed (a dead key and a letter, a compose
// sequence) is typed characters too: each goes through KeyPress as a key's
// character does, and the box gets what is left of them.
bool routeInputMethod(Form& form, Control* control, QWidget* widget, const QInputMethodEvent& event)
{
    if (s_redispatching || event.commitString().isEmpty())
        return false;
    bool consumed = false;
    runGuarded([&] {
        QString accepted;
        for (const char32_t typed : event.commitString().toUcs4()) {
            const int ascii = raiseKeyPress(form, control, static_cast<int>(typed));
            if (ascii == 0)
                continue;
            const char32_t character = static_cast<char32_t>(ascii);
            accepted += QString::fromUcs4(&character, 1);
        }
        if (accepted == event.commitString())
            return;
        consumed = true;
        QInputMethodEvent replacement(event.preeditString(), event.attributes());
        replacement.setCommitString(accepted, event.replacementStart(), event.replacementLength());
        const RedispatchScope scope;
        QCoreApplication::sendEvent(widget, &replacement);
    });
    return consumed;
}

bool routeKeyRelease(Form& form, Control* control, QWidget* widget, const QKeyEvent& event)
{
    if (s_redispatching || event.isAutoRepeat())
        return false;
    settleHeldKeyRelease(event);
    if (holdBackKeyRelease(widget, event))
        return true;
    bool consumed = false;
    runGuarded([&] {
        const int keyCode = keyCodeOf(event);
        const int shift = shiftStateOf(event.modifiers());
        if (control == nullptr || form.keyPreview()) {
            int code = keyCode;
            form.raiseKeyUp(code, shift);
            if (keyCode != 0 && code == 0) {
                consumed = true;
                return;
            }
        }
        if (control != nullptr) {
            int code = keyCode;
            control->keyUp.raise(control->index(), code, shift);
            consumed = keyCode != 0 && code == 0;
        }
    });
    return consumed;
}

void routeControlMouse(Control& control, QWidget* widget, const QMouseEvent& event)
{
    if (!control.isEnabledForInput())
        return;
    runGuarded([&] {
        const QPointF units = control.mouseUnits(event.position());
        const int shift = shiftStateOf(event.modifiers());
        const int index = control.index();
        switch (event.type()) {
        case QEvent::MouseButtonPress:
            control.mouseDown.raise(index, mouseButtonOf(event.button()), shift, units.x(),
                                    units.y());
            s_pressedTarget = event.button() == Qt::LeftButton ? &control : nullptr;
            break;
        case QEvent::MouseButtonRelease: {
            const bool clicked = event.button() == Qt::LeftButton && s_pressedTarget == &control &&
                                 widget->rect().contains(event.position().toPoint());
            s_pressedTarget = nullptr;
            control.mouseUp.raise(index, mouseButtonOf(event.button()), shift, units.x(),
                                  units.y());
            if (clicked && control.synthesizesClick())
                control.click.raise(index);
            break;
        }
        case QEvent::MouseButtonDblClick:
            s_pressedTarget = nullptr;
            control.dblClick.raise(index);
            break;
        case QEvent::MouseMove:
            control.mouseMove.raise(index, mouseButtonsOf(event.buttons()), shift, units.x(),
                                    units.y());
            break;
        default:
            break;
        }
    });
}

void routeFormMouse(Form& form, QWidget* client, const QMouseEvent& event)
{
    if (!form.isEnabledForInput())
        return;
    runGuarded([&] {
        const QPointF units = form.mouseUnits(event.position());
        const int shift = shiftStateOf(event.modifiers());
        switch (event.type()) {
        case QEvent::MouseButtonPress:
            form.raiseMouseDown(mouseButtonOf(event.button()), shift, units.x(), units.y());
            s_pressedTarget = event.button() == Qt::LeftButton ? &form : nullptr;
            break;
        case QEvent::MouseButtonRelease: {
            const bool clicked = event.button() == Qt::LeftButton && s_pressedTarget == &form &&
                                 client->rect().contains(event.position().toPoint());
            s_pressedTarget = nullptr;
            form.raiseMouseUp(mouseButtonOf(event.button()), shift, units.x(), units.y());
            if (clicked)
                form.raiseClick();
            break;
        }
        case QEvent::MouseButtonDblClick:
            s_pressedTarget = nullptr;
            form.raiseDblClick();
            break;
        case QEvent::MouseMove:
            form.raiseMouseMove(mouseButtonsOf(event.buttons()), shift, units.x(), units.y());
            break;
        default:
            break;
        }
    });
}

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

} // namespace

bool routeControlEventBefore(Control& control, QWidget* widget, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return routeKeyPress(control.form(), &control, widget, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return routeKeyRelease(control.form(), &control, widget, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return routeInputMethod(control.form(), &control, widget,
                                *static_cast<QInputMethodEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        routeControlMouse(control, widget, *static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::FocusIn:
        runGuarded([&] { control.form().moveFocusTo(&control); });
        return false;
    default:
        return false;
    }
}

bool routeControlEventAfter(QEvent* event, bool handledByWidget)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::InputMethodQuery) {
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, false);
        return handledByWidget;
    }
    if (isMouseEvent(type) || type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return handledByWidget;
}

void answerWithoutInputMethod(const QWidget& widget, QInputMethodQueryEvent& query)
{
    for (unsigned bit = 0; bit < 32; ++bit) {
        const auto asked = static_cast<Qt::InputMethodQuery>(query.queries().toInt() & (1U << bit));
        if (asked != 0)
            query.setValue(asked, asked == Qt::ImEnabled ? QVariant(false)
                                                         : widget.inputMethodQuery(asked));
    }
    query.accept();
}

bool routeFormEvent(Form& form, QWidget* widget, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return routeKeyPress(form, nullptr, widget, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return routeKeyRelease(form, nullptr, widget, *static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (widget == form.clientWidgetIfRealized())
            routeFormMouse(form, widget, *static_cast<QMouseEvent*>(event));
        return false;
    default:
        return false;
    }
}

void resetInputRouting()
{
    s_pendingDeadKey = 0;
    s_pressedTarget = nullptr;
}

} // namespace forms
