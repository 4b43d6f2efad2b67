#pragma once

// A form: one window of the desk. A desk form derives from Form, holds its
// controls, menus and timers as members, sets their design values in design()
// and overrides the events it handles (onLoad, onUnload, onResize, ...).
//
// Lifetime. The C++ object lives as long as its owner; its window exists only
// while the form is loaded. Touching any property of the form or of one of its
// controls loads it (hidden): the window is built, every control goes back to
// its design values (design()), and onLoad runs. unload() raises onUnload,
// whose cancel keeps the form loaded; otherwise the window goes away, the
// run-time elements of control arrays are removed and the form's timers stop.
// Plain data members of the derived form outlive unloading, as module-level
// variables of a form do.
//
// Geometry. Width and Height are the form's outer size in twips, borders,
// title bar and menu bar included, as the forms were designed: the client area
// is that size less the frame the design assumed (designedFrame(), fixed by
// BorderStyle, the title bar and the menus). The window is sized so that the
// user gets exactly that client area whatever frame the window manager draws,
// and Width and Height read back as set. Left and Top are where the window's
// real frame stands. Controls placed directly on the form use its ScaleMode
// (twips unless set to pixels). Every change of the client area's size, and of
// WindowState, raises onResize at once, inside the call that made it; a change
// by the user raises it from the event loop.
//
// Showing. show() is modeless; show(ShowMode::Modal) runs a nested event loop
// (timers, link-control events and other windows' handlers keep running in
// it) until the form is hidden or unloaded. Modal forms, like message boxes and
// common dialogs, go through the dialog presenter (DialogPresenter.h), which a
// test replaces by a script.
//
// Thread: the GUI thread.

#include "platform/forms/Color.h"
#include "platform/forms/Container.h"

#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

class QCloseEvent;
class QEventLoop;
class QMenuBar;
class QWidget;

namespace forms {

class Control;
class ControlArrayBase;
class FormObject;
class FormWindow;
class Menu;
struct FrameDesign;

enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5
};
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class ShowMode { Modeless = 0, Modal = 1 };
// Why a form unloads, as QueryUnload is told: its window's close box (or
// window menu), code, or the end of the session.
enum class UnloadMode { FormControlMenu = 0, FormCode = 1, AppWindows = 2 };

class Form : public Container {
public:
    explicit Form(QString name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return m_name; }

    bool isLoaded() const { return m_state == State::Loaded; }
    void load();
    // false when onQueryUnload or onUnload cancelled; unloading a form that is
    // not loaded does nothing.
    bool unload(UnloadMode mode = UnloadMode::FormCode);
    void show(ShowMode mode = ShowMode::Modeless);
    // Shown owned by another form: the window stays above its owner's (the
    // window manager keeps a transient window above the window it is for) and,
    // when nobody placed it, opens centred over it.
    void show(ShowMode mode, Form& owner);
    void hide();
    // Paints the shown form now, so that it is on screen before the caller
    // blocks the thread. A window just shown is painted only once the window
    // system has exposed it: this handles events until then, for at most about
    // a second (a window that is never exposed, as on a locked screen, is
    // painted when it is). A hidden form is loaded and not painted.
    void refresh();

    QString caption() const;
    void setCaption(const QString& caption);
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double left);
    void setTop(double top);
    // Error 384 while the form is minimised or maximised.
    void setWidth(double width);
    void setHeight(double height);
    void move(double left, double top);
    void move(double left, double top, double width, double height);
    // For a design that records the client area's size rather than the outer
    // one (call it in design() instead of setting Width and Height): the outer
    // size becomes it plus the designed frame, once design() has settled the
    // border style, caption and menus.
    void setClientSize(double width, double height);
    WindowState windowState() const;
    void setWindowState(WindowState state);
    bool isVisible() const;
    void setVisible(bool visible);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Design properties (set them in design()).
    BorderStyle borderStyle() const;
    void setBorderStyle(BorderStyle style);
    bool controlBox() const;
    void setControlBox(bool controlBox);
    bool minButton() const;
    void setMinButton(bool minButton);
    bool maxButton() const;
    void setMaxButton(bool maxButton);
    bool showInTaskbar() const;
    void setShowInTaskbar(bool show);
    bool keyPreview() const;
    void setKeyPreview(bool preview);
    OleColor backColor() const;
    void setBackColor(OleColor color);
    ScaleMode scaleMode() const;
    // Twips or Pixels.
    void setScaleMode(ScaleMode mode);
    // The client area in the form's scale.
    double scaleWidth() const;
    double scaleHeight() const;
    // What the design puts round the client area, in pixels at the screen's
    // scale: borders, title bar and (at the top) menu bar.
    QMargins designedFrame() const;
    // The top-level menus, in the menu bar's order.
    void setMenus(std::initializer_list<Menu*> menus);

    // The control that has the focus, or null.
    Control* activeControl() const;
    // Every control of the form, run-time array elements included, in the
    // order they were made.
    std::vector<Control*> controls() const;
    // Pops the menu's items up at the pointer; returns when the menu has
    // closed, after the Click of the chosen item.
    void popupMenu(Menu& menu);

    // --- used by the layer, presenters and tests ---
    void ensureLoaded() const;
    QWidget* window();
    QWidget* clientWidgetIfRealized() const;
    QMenuBar* menuBar();
    const std::vector<Menu*>& menus() const { return m_menus; }
    QPointF mouseUnits(QPointF clientPixels) const;

    QWidget* clientWidget() override;
    Form& containerForm() override { return *this; }
    ScaleMapping scaleMapping() const override;
    bool isShownOnScreen() const override;
    bool isEnabledForInput() const override;

    Control* focusedControl() const { return m_focused; }
    // Makes control the focused one, raising LostFocus of the previous one;
    // false when a LostFocus handler moved the focus elsewhere.
    bool moveFocusTo(Control* control);
    void forgetFocus(Control& control);
    void forgetControl(Control& control);
    Control* defaultButton() const { return m_defaultButton; }
    Control* cancelButton() const { return m_cancelButton; }
    void setDefaultButton(Control* button);
    void setCancelButton(Control* button);
    // The control that takes the focus when the form is first shown (a Load
    // cannot give the focus itself: the window is not on screen yet); the
    // first control in the form's order otherwise.
    void setFocusWhenShown(Control* control) { m_focusWhenShown = control; }

    void raiseKeyDown(int& keyCode, int shift) { onKeyDown(keyCode, shift); }
    void raiseKeyUp(int& keyCode, int shift) { onKeyUp(keyCode, shift); }
    void raiseKeyPress(int& keyAscii) { onKeyPress(keyAscii); }
    void raiseMouseDown(int button, int shift, double x, double y) { onMouseDown(button, shift, x, y); }
    void raiseMouseUp(int button, int shift, double x, double y) { onMouseUp(button, shift, x, y); }
    void raiseMouseMove(int button, int shift, double x, double y) { onMouseMove(button, shift, x, y); }
    void raiseClick() { onClick(); }
    void raiseDblClick() { onDblClick(); }
    // From the window: it stopped being the active window.
    void windowDeactivated();

    // Makes the window visible as a modal window (no loop).
    void showModalWindow();
    // Runs a nested event loop until the form is hidden or unloaded.
    void runModalLoop();
    bool isShownModally() const { return m_modal; }

    // From the window.
    void windowGeometryChanged();
    void windowCloseRequested(QCloseEvent& event);

    void registerObject(FormObject& object);
    void unregisterObject(FormObject& object);
    void registerArray(ControlArrayBase& array);
    void unregisterArray(ControlArrayBase& array);

protected:
    // Sets the design values of the form, its controls and menus; runs at every
    // load, before onLoad.
    virtual void design() {}
    virtual void onLoad() {}
    // Before onUnload, told why: a form whose close box must act as one of
    // its buttons does so here when mode is FormControlMenu.
    virtual void onQueryUnload(int& cancel, UnloadMode mode) { (void)cancel, (void)mode; }
    virtual void onUnload(int& cancel) { (void)cancel; }
    virtual void onResize() {}
    virtual void onKeyDown(int& keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void onKeyUp(int& keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void onKeyPress(int& keyAscii) { (void)keyAscii; }
    virtual void onMouseDown(int button, int shift, double x, double y)
    {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void onMouseUp(int button, int shift, double x, double y)
    {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void onMouseMove(int button, int shift, double x, double y)
    {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void onClick() {}
    virtual void onDblClick() {}
    // The window stopped being the active window: another window, of the desk
    // or of another program, took the keyboard. Keys held down then send
    // their releases to that window, not to this one.
    virtual void onDeactivate() {}

private:
    enum class State { Unloaded, Loading, Loaded };

    struct Properties {
        QString caption;
        BorderStyle borderStyle = BorderStyle::Sizable;
        bool controlBox = true;
        bool minButton = true;
        bool maxButton = true;
        bool showInTaskbar = true;
        bool keyPreview = false;
        bool enabled = true;
        OleColor backColor = vbButtonFace;
        ScaleMode scaleMode = ScaleMode::Twips;
    };

    void resizeTo(double width, double height);
    // Moves the window when given a place, and gives it the outer size.
    void place(std::optional<QPointF> topLeft, double width, double height);
    void tearDown();
    void abandonLoad();
    void showWindow();
    void takeOwner();
    void endModalLoop();
    void applyWindowFlags();
    void applyBackColor();
    void resizeOuter(QSize outerPixels);
    void applyOuterSize();
    void designedFrameChanged();
    void setWindowSize(QSize size);
    void layOutWindow() const;
    void raiseResizeIfChanged(bool fromEventLoop);
    QSize outerSize() const;
    QSize outerPixelsAround(QSizeF clientTwips) const;
    QSize clientPixels() const;
    bool hasTitleBar() const;
    bool isFixedSize() const;
    FrameDesign frameDesign() const;

    QString m_name;
    State m_state = State::Unloaded;
    bool m_unloading = false;
    Properties m_props;
    QPointer<FormWindow> m_window;
    QPointer<QWidget> m_ownerWindow; // the owner's window while this form is shown owned
    std::vector<QPointer<FormWindow>> m_retiredWindows;
    std::vector<FormObject*> m_objects;
    std::vector<ControlArrayBase*> m_arrays;
    std::vector<Menu*> m_menus;
    Control* m_focused = nullptr;
    Control* m_defaultButton = nullptr;
    Control* m_cancelButton = nullptr;
    Control* m_focusWhenShown = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    bool m_modal = false;
    bool m_shownOnce = false;
    bool m_applyingGeometry = false;
    QSize m_outerRequest;
    std::optional<QSizeF> m_clientRequest;
    QSize m_lastReportedSize; // the client area at the last Resize
    WindowState m_lastReportedState = WindowState::Normal;
};

// The loaded forms, in the order they were loaded.
std::vector<Form*> loadedForms();

} // namespace forms
