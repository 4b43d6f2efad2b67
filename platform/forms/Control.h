#pragma once

// The base of every visible control: its container and place, visibility,
// enabled state, tool tip, font, colours, z-order, focus, and the keyboard and
// mouse events that every kind can raise.
//
// Places are kept in twips from the container's top-left corner and read and
// written in the container's units (see Container.h). Properties read back
// exactly as set: a font size of 9.75 reads 9.75, a system-colour reference
// reads as the reference.
//
// Events raised by a property change made in code (Change, Click of an option
// button, LostFocus in SetFocus) run inside that call, and their errors reach
// the caller; events raised by the user run from the event loop, where an
// untrapped error is fatal (UnhandledError.h).
//
// Thread: the GUI thread.

#include "platform/forms/Color.h"
#include "platform/forms/Event.h"
#include "platform/forms/FormObject.h"
#include "platform/forms/StdFont.h"

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace forms {

class Container;

enum class ZOrderPosition { BringToFront = 0, SendToBack = 1 };

class Control : public FormObject {
public:
    Control(Form& form, QString name);
    ~Control() override;

    // The form itself unless the control was put in a frame or picture box.
    Container& container() const;
    void setContainer(Container& container);

    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    void move(double left, double top);
    void move(double left, double top, double width, double height);

    bool isVisible() const;
    void setVisible(bool visible);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    QString toolTipText() const;
    void setToolTipText(const QString& text);

    const StdFont& font() const;
    void setFont(const StdFont& font);
    void setFontName(const QString& name);
    void setFontSize(float size);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    void setFontStrikethru(bool strikethrough);
    void setFontUnderline(bool underline);
    OleColor backColor() const;
    void setBackColor(OleColor color);
    OleColor foreColor() const;
    void setForeColor(OleColor color);

    void zOrder(ZOrderPosition position = ZOrderPosition::BringToFront);

    // Gives the control the keyboard focus; the LostFocus handler of the control
    // that had it runs inside this call. Error 5 when the control cannot take
    // the focus: hidden or disabled (itself, a container or the form), the form
    // not shown, or a kind that never takes it (label, image, line, frame).
    void setFocus();
    bool hasFocus() const;

    Event<> click;
    Event<> dblClick;
    Event<int, int, double, double> mouseDown; // Button, Shift, X, Y
    Event<int, int, double, double> mouseUp;
    Event<int, int, double, double> mouseMove;
    Event<int&, int> keyDown; // KeyCode (0 consumes the key), Shift
    Event<int&, int> keyUp;
    Event<int&> keyPress; // KeyAscii (0 swallows the key)
    Event<> gotFocus;
    Event<> lostFocus;

    // --- used by the layer ---
    // The widget while the form is loaded, else null.
    QWidget* widget() const { return m_widget.data(); }
    bool isShownOnScreen() const;
    bool isEnabledForInput() const;
    bool canTakeFocusNow() const;
    virtual bool acceptsFocus() const { return true; }
    // Labels, images, picture boxes and frames make Click from press and release.
    virtual bool synthesizesClick() const { return false; }
    // Enter goes to the control (multi-line text box) rather than the default button.
    virtual bool wantsReturnKey() const { return false; }
    // Enter on the focused control clicks it (command buttons).
    virtual bool activatesOnReturn() const { return false; }
    // A click as the user makes it (default and cancel buttons, Enter).
    virtual void performClick() {}
    // Mouse coordinates of a point in the widget, in the units of the event.
    virtual QPointF mouseUnits(QPointF widgetPixels) const;

protected:
    virtual QWidget* createWidget(QWidget* parent) = 0;
    virtual void resetKindProperties() = 0;
    virtual void copyKindProperties(const Control& first) = 0;
    virtual void applyGeometry();
    virtual void applyColors();
    virtual void applyFont();
    // Called after the widget was created and the common properties applied.
    virtual void widgetCreated() {}

    void setDefaultSize(double widthTwips, double heightTwips);
    void setDefaultColors(OleColor back, OleColor fore);
    QRect pixelRect() const;
    double leftTwips() const { return m_left; }
    double topTwips() const { return m_top; }
    double widthTwips() const { return m_width; }
    double heightTwips() const { return m_height; }
    void setSizeTwips(double width, double height);

    void resetProperties() final;
    void realize() final;
    void unrealize() final;
    void copyAsArrayElement(const FormObject& first, const FormObject& previous) final;

private:
    void placeAbove(const Control& other);

    Container* m_container = nullptr;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_toolTip;
    StdFont m_font;
    OleColor m_backColor = vbButtonFace;
    OleColor m_foreColor = vbButtonText;
    QPointer<QWidget> m_widget;
    const Control* m_stackAbove = nullptr;
};

} // namespace forms
