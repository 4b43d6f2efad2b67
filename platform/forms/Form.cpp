#include "platform/forms/Form.h"

#include "platform/forms/Control.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DialogPresenter.h"
#include "platform/forms/FormObject.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Program.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowFrameHints.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLayout>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace forms {

namespace {

constexpr std::int32_t FormMinimizedOrMaximized = 384;

// The frame the forms were designed in: the standard frames at 96 DPI, kept
// in twips so that they follow the screen's scale (15 twips per pixel there).
constexpr double SizableBorderTwips = 60; // 4 px each side
constexpr double FixedBorderTwips = 45; // 3 px each side
constexpr double TitleBarTwips = 285; // 19 px
constexpr double ToolTitleBarTwips = 240; // 16 px
constexpr double MenuBarTwips = 285; // 19 px, one line

double borderTwips(BorderStyle style)
{
    switch (style) {
    case BorderStyle::None:
        return 0;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
    case BorderStyle::FixedToolWindow:
        return FixedBorderTwips;
    case BorderStyle::Sizable:
    case BorderStyle::SizableToolWindow:
        return SizableBorderTwips;
    }
    return 0;
}

bool isToolWindow(BorderStyle style)
{
    return style == BorderStyle::FixedToolWindow || style == BorderStyle::SizableToolWindow;
}

// A window's outer size until its design gives one.
constexpr QSize DefaultOuterPixels(320, 240);

std::vector<Form*>& loadedList()
{
    static std::vector<Form*> forms;
    return forms;
}

// Sets a flag for the length of a scope, restoring what it was.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : m_flag(flag)
        , m_saved(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

WindowState toWindowState(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return WindowState::Maximized;
    return WindowState::Normal;
}

} // namespace

std::vector<Form*> loadedForms()
{
    return loadedList();
}

Form::Form(QString name)
    : m_name(std::move(name))
{
}

Form::~Form()
{
    auto& loaded = loadedList();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
    delete m_window.data();
    for (const auto& window : m_retiredWindows)
        delete window.data();
}

// --- loading -------------------------------------------------------------

void Form::ensureLoaded() const
{
    if (m_state == State::Unloaded)
        const_cast<Form*>(this)->load();
}

void Form::load()
{
    if (m_state != State::Unloaded)
        return;
    m_state = State::Loading;
    try {
        m_props = Properties{};
        m_props.caption = m_name;
        m_menus.clear();
        m_focused = nullptr;
        m_defaultButton = nullptr;
        m_cancelButton = nullptr;
        m_focusWhenShown = nullptr;
        m_shownOnce = false;
        m_outerRequest = DefaultOuterPixels;
        m_clientRequest.reset();
        // Owned by this form (deleted in tearDown or the destructor); a Qt
        // window without parent, because other forms' windows come and go.
        m_window = new FormWindow(*this);
        applyOuterSize();
        const std::vector<FormObject*> objects = m_objects;
        for (FormObject* object : objects)
            object->resetProperties();
        design();
        m_window->setWindowTitle(m_props.caption);
        applyWindowFlags();
        applyBackColor();
        m_window->setEnabled(m_props.enabled);
        const std::vector<FormObject*> designed = m_objects;
        for (FormObject* object : designed)
            object->realize();
        // The frame is settled now (border style, caption, menus), and the
        // menu bar, if any, stands in the window.
        if (m_clientRequest)
            m_outerRequest = outerPixelsAround(*m_clientRequest);
        applyOuterSize();
    } catch (...) {
        abandonLoad();
        throw;
    }
    m_state = State::Loaded;
    m_lastReportedSize = clientPixels();
    m_lastReportedState = toWindowState(m_window->windowState());
    loadedList().push_back(this);
    onLoad();
}

void Form::abandonLoad()
{
    const std::vector<FormObject*> objects = m_objects;
    for (FormObject* object : objects)
        object->unrealize();
    delete m_window.data();
    m_window = nullptr;
    m_state = State::Unloaded;
}

bool Form::unload(UnloadMode mode)
{
    if (m_state != State::Loaded || m_unloading)
        return true;
    int cancel = 0;
    {
        const FlagScope scope(m_unloading);
        onQueryUnload(cancel, mode);
        if (cancel == 0 && m_state == State::Loaded)
            onUnload(cancel);
    }
    if (cancel != 0)
        return false;
    if (m_state == State::Loaded)
        tearDown();
    return true;
}

void Form::tearDown()
{
    m_state = State::Unloaded;
    auto& loaded = loadedList();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
    endModalLoop();
    m_ownerWindow = nullptr;
    m_focused = nullptr;
    m_defaultButton = nullptr;
    m_cancelButton = nullptr;
    m_focusWhenShown = nullptr;
    const std::vector<ControlArrayBase*> arrays = m_arrays;
    for (ControlArrayBase* array : arrays)
        array->removeRunTimeElements();
    const std::vector<FormObject*> objects = m_objects;
    for (FormObject* object : objects)
        object->unrealize();
    if (m_window) {
        m_window->retire();
        m_window->hide();
        // Deferred: the unload may run inside one of the window's own events.
        m_window->deleteLater();
        std::erase_if(m_retiredWindows, [](const QPointer<FormWindow>& w) { return w.isNull(); });
        m_retiredWindows.push_back(m_window);
        m_window = nullptr;
    }
    noteFormUnloaded();
}

std::vector<Control*> Form::controls() const
{
    std::vector<Control*> result;
    for (FormObject* object : m_objects) {
        if (auto* control = dynamic_cast<Control*>(object))
            result.push_back(control);
    }
    return result;
}

void Form::registerObject(FormObject& object)
{
    m_objects.push_back(&object);
}

void Form::unregisterObject(FormObject& object)
{
    std::erase(m_objects, &object);
}

void Form::registerArray(ControlArrayBase& array)
{
    m_arrays.push_back(&array);
}

void Form::unregisterArray(ControlArrayBase& array)
{
    std::erase(m_arrays, &array);
}

// --- showing -------------------------------------------------------------

void Form::show(ShowMode mode)
{
    ensureLoaded();
    if (!isLoaded())
        return; // the form unloaded itself in its Load
    if (mode == ShowMode::Modeless) {
        showWindow();
        return;
    }
    if (m_modal)
        return;
    if (m_window->isVisible())
        raiseError(errors::FormAlreadyDisplayed);
    const OpenModalDialog open;
    dialogPresenter().runModal(*this);
}

void Form::show(ShowMode mode, Form& owner)
{
    if (&owner != this)
        m_ownerWindow = owner.window();
    show(mode);
}

void Form::hide()
{
    ensureLoaded();
    if (!m_window)
        return;
    m_window->hide();
    endModalLoop();
}

void Form::refresh()
{
    ensureLoaded();
    if (!m_window || !m_window->isVisible())
        return;
    const QWindow* handle = m_window->windowHandle();
    const QDeadlineTimer deadline(1000);
    // Wakes the wait below, which would otherwise sleep until the next event.
    QTimer wake;
    wake.start(20);
    while (handle != nullptr && !handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_window->repaint();
}

void Form::showWindow()
{
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    {
        const FlagScope scope(m_applyingGeometry);
        // The window manager reads the frame when the window first maps.
        applyFrameDesign(*m_window, frameDesign());
        takeOwner();
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        // The menu bar takes its final height once the window is polished.
        if (toWindowState(m_window->windowState()) == WindowState::Normal)
            applyOuterSize();
    }
    if (!first) {
        raiseResizeIfChanged(false);
        return;
    }
    // The run-time raises Resize when a form is first shown.
    m_lastReportedSize = clientPixels();
    m_lastReportedState = toWindowState(m_window->windowState());
    onResize();
    if (Control* control = std::exchange(m_focusWhenShown, nullptr);
        control != nullptr && isLoaded() && control->canTakeFocusNow())
        control->setFocus();
}

void Form::takeOwner()
{
    if (!m_ownerWindow)
        return;
    QWidget& owner = *m_ownerWindow;
    // The toolkit tells the window manager the owner of dialogs and tool
    // windows only: an owned form is a dialog at least.
    if (m_window->windowType() == Qt::Window)
        applyWindowFlags();
    owner.winId();
    m_window->winId();
    if (QWindow* handle = m_window->windowHandle())
        handle->setTransientParent(owner.windowHandle());
    // A form that nobody placed opens over its owner, not where the window
    // system puts new windows (a corner of the screen without a window manager).
    if (m_window->testAttribute(Qt::WA_Moved) || !owner.isVisible())
        return;
    const QSize outer = outerSize();
    QRect place(QPoint(0, 0), outer);
    place.moveCenter(owner.frameGeometry().center());
    if (const QScreen* screen = owner.screen()) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - place.height())));
    }
    m_window->move(place.topLeft());
}

void Form::showModalWindow()
{
    ensureLoaded();
    if (!isLoaded())
        return;
    m_modal = true;
    m_window->setWindowModality(Qt::ApplicationModal);
    showWindow();
}

void Form::runModalLoop()
{
    if (!m_modal || !m_window || !m_window->isVisible()) {
        m_modal = false;
        return;
    }
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    m_modal = false;
}

void Form::endModalLoop()
{
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
    m_modal = false;
    if (m_window && !m_window->isVisible())
        m_window->setWindowModality(Qt::NonModal);
}

void Form::windowCloseRequested(QCloseEvent& event)
{
    if (m_state != State::Loaded) {
        event.accept();
        return;
    }
    bool unloaded = false;
    runGuarded([&] { unloaded = unload(UnloadMode::FormControlMenu); });
    if (unloaded)
        event.accept();
    else
        event.ignore();
}

// --- properties ----------------------------------------------------------

QString Form::caption() const
{
    ensureLoaded();
    return m_props.caption;
}

void Form::setCaption(const QString& caption)
{
    ensureLoaded();
    const bool titleBar = hasTitleBar();
    m_props.caption = caption;
    if (!m_window)
        return;
    m_window->setWindowTitle(caption);
    // Without caption and control box there is no title bar: the outer size
    // stays and the client area takes the title bar's place, or gives it back.
    if (hasTitleBar() != titleBar) {
        applyWindowFlags();
        designedFrameChanged();
    }
}

double Form::left() const
{
    ensureLoaded();
    return pixelsToTwipsX(m_window->frameGeometry().x());
}

double Form::top() const
{
    ensureLoaded();
    return pixelsToTwipsY(m_window->frameGeometry().y());
}

double Form::width() const
{
    ensureLoaded();
    return pixelsToTwipsX(outerSize().width());
}

double Form::height() const
{
    ensureLoaded();
    return pixelsToTwipsY(outerSize().height());
}

void Form::setLeft(double left)
{
    move(left, top());
}

void Form::setTop(double top)
{
    move(left(), top);
}

// A new size leaves the place alone: a form that nobody placed stays where
// the window system puts new windows.
void Form::setWidth(double width)
{
    resizeTo(width, height());
}

void Form::setHeight(double height)
{
    resizeTo(width(), height);
}

void Form::move(double left, double top)
{
    ensureLoaded();
    const FlagScope scope(m_applyingGeometry);
    m_window->move(twipsToPixelsX(left), twipsToPixelsY(top));
}

void Form::move(double left, double top, double width, double height)
{
    place(QPointF(left, top), width, height);
}

void Form::resizeTo(double width, double height)
{
    place(std::nullopt, width, height);
}

void Form::place(std::optional<QPointF> topLeft, double width, double height)
{
    ensureLoaded();
    if (toWindowState(m_window->windowState()) != WindowState::Normal)
        raiseError(FormMinimizedOrMaximized,
                   QStringLiteral("A form can't be moved or sized while minimized or maximized"));
    if (width < 0 || height < 0)
        raiseError(errors::InvalidPropertyValue);
    m_clientRequest.reset();
    {
        const FlagScope scope(m_applyingGeometry);
        if (topLeft)
            m_window->move(twipsToPixelsX(topLeft->x()), twipsToPixelsY(topLeft->y()));
        resizeOuter(QSize(twipsToPixelsX(width), twipsToPixelsY(height)));
    }
    raiseResizeIfChanged(false);
}

void Form::setClientSize(double width, double height)
{
    ensureLoaded();
    if (width < 0 || height < 0)
        raiseError(errors::InvalidPropertyValue);
    if (m_state == State::Loading) {
        m_clientRequest = QSizeF(width, height);
        return;
    }
    const QSize outer = outerPixelsAround(QSizeF(width, height));
    resizeTo(pixelsToTwipsX(outer.width()), pixelsToTwipsY(outer.height()));
}

QSize Form::outerPixelsAround(QSizeF clientTwips) const
{
    const QSize client(twipsToPixelsX(clientTwips.width()), twipsToPixelsY(clientTwips.height()));
    return client.grownBy(designedFrame());
}

WindowState Form::windowState() const
{
    ensureLoaded();
    return toWindowState(m_window->windowState());
}

void Form::setWindowState(WindowState state)
{
    ensureLoaded();
    Qt::WindowStates states = m_window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized |
                                                          Qt::WindowFullScreen);
    if (state == WindowState::Minimized)
        states |= Qt::WindowMinimized;
    else if (state == WindowState::Maximized)
        states |= Qt::WindowMaximized;
    {
        const FlagScope scope(m_applyingGeometry);
        const bool restoring = state == WindowState::Normal &&
                               toWindowState(m_window->windowState()) != WindowState::Normal;
        const QRect normal = m_window->normalGeometry();
        m_window->setWindowState(states);
        // The toolkit moves a window with every change of its size: until the
        // window manager has given the restored window its place, that is the
        // maximised one, so the place it had before goes with the size.
        if (restoring && normal.isValid())
            m_window->setGeometry(QRect(normal.topLeft(), m_window->size()));
        if (state == WindowState::Normal)
            applyOuterSize();
    }
    raiseResizeIfChanged(false);
}

bool Form::isVisible() const
{
    ensureLoaded();
    return m_window && m_window->isVisible();
}

void Form::setVisible(bool visible)
{
    if (visible)
        show();
    else
        hide();
}

bool Form::isEnabled() const
{
    ensureLoaded();
    return m_props.enabled;
}

void Form::setEnabled(bool enabled)
{
    ensureLoaded();
    m_props.enabled = enabled;
    if (m_window)
        m_window->setEnabled(enabled);
}

BorderStyle Form::borderStyle() const
{
    ensureLoaded();
    return m_props.borderStyle;
}

void Form::setBorderStyle(BorderStyle style)
{
    ensureLoaded();
    m_props.borderStyle = style;
    applyWindowFlags();
    designedFrameChanged();
}

bool Form::controlBox() const
{
    ensureLoaded();
    return m_props.controlBox;
}

void Form::setControlBox(bool controlBox)
{
    ensureLoaded();
    m_props.controlBox = controlBox;
    applyWindowFlags();
    designedFrameChanged();
}

bool Form::minButton() const
{
    ensureLoaded();
    return m_props.minButton;
}

void Form::setMinButton(bool minButton)
{
    ensureLoaded();
    m_props.minButton = minButton;
    applyWindowFlags();
}

bool Form::maxButton() const
{
    ensureLoaded();
    return m_props.maxButton;
}

void Form::setMaxButton(bool maxButton)
{
    ensureLoaded();
    m_props.maxButton = maxButton;
    applyWindowFlags();
}

bool Form::showInTaskbar() const
{
    ensureLoaded();
    return m_props.showInTaskbar;
}

void Form::setShowInTaskbar(bool show)
{
    ensureLoaded();
    m_props.showInTaskbar = show;
    applyWindowFlags();
}

bool Form::keyPreview() const
{
    ensureLoaded();
    return m_props.keyPreview;
}

void Form::setKeyPreview(bool preview)
{
    ensureLoaded();
    m_props.keyPreview = preview;
}

OleColor Form::backColor() const
{
    ensureLoaded();
    return m_props.backColor;
}

void Form::setBackColor(OleColor color)
{
    ensureLoaded();
    m_props.backColor = color;
    applyBackColor();
}

ScaleMode Form::scaleMode() const
{
    ensureLoaded();
    return m_props.scaleMode;
}

void Form::setScaleMode(ScaleMode mode)
{
    ensureLoaded();
    if (mode == ScaleMode::User)
        raiseError(errors::InvalidPropertyValue);
    m_props.scaleMode = mode;
}

double Form::scaleWidth() const
{
    ensureLoaded();
    return twipsToLengthX(pixelsToTwipsX(clientPixels().width()));
}

double Form::scaleHeight() const
{
    ensureLoaded();
    return twipsToLengthY(pixelsToTwipsY(clientPixels().height()));
}

QSize Form::clientPixels() const
{
    // A hidden window lays itself out only when shown; Load reads the client
    // area of the size it has set.
    if (!m_window->isVisible())
        layOutWindow();
    return m_window->client()->size();
}

QMargins Form::designedFrame() const
{
    ensureLoaded();
    const double border = borderTwips(m_props.borderStyle);
    double titleBar = 0;
    if (hasTitleBar())
        titleBar = isToolWindow(m_props.borderStyle) ? ToolTitleBarTwips : TitleBarTwips;
    const double menuBar = m_menus.empty() ? 0 : MenuBarTwips;
    const int side = twipsToPixelsX(border);
    const int edge = twipsToPixelsY(border);
    return QMargins(side, edge + twipsToPixelsY(titleBar) + twipsToPixelsY(menuBar), side, edge);
}

bool Form::hasTitleBar() const
{
    return m_props.borderStyle != BorderStyle::None &&
           (!m_props.caption.isEmpty() || m_props.controlBox);
}

void Form::setMenus(std::initializer_list<Menu*> menus)
{
    ensureLoaded();
    m_menus.assign(menus.begin(), menus.end());
    designedFrameChanged();
}

Control* Form::activeControl() const
{
    ensureLoaded();
    return m_focused;
}

void Form::popupMenu(Menu& menu)
{
    ensureLoaded();
    dialogPresenter().popupMenu(*this, menu);
}

// --- the layer -----------------------------------------------------------

QWidget* Form::window()
{
    ensureLoaded();
    return m_window.data();
}

QWidget* Form::clientWidget()
{
    ensureLoaded();
    return m_window ? m_window->client() : nullptr;
}

QWidget* Form::clientWidgetIfRealized() const
{
    return m_window ? m_window->client() : nullptr;
}

QMenuBar* Form::menuBar()
{
    ensureLoaded();
    return m_window ? m_window->menuBar() : nullptr;
}

QPointF Form::mouseUnits(QPointF clientPixels) const
{
    return QPointF(twipsToPositionX(pixelsToTwipsX(clientPixels.x())),
                   twipsToPositionY(pixelsToTwipsY(clientPixels.y())));
}

ScaleMapping Form::scaleMapping() const
{
    return fixedScaleMapping(m_props.scaleMode);
}

bool Form::isShownOnScreen() const
{
    return m_window && m_window->isVisible() && !(m_window->windowState() & Qt::WindowMinimized);
}

bool Form::isEnabledForInput() const
{
    return m_props.enabled;
}

bool Form::moveFocusTo(Control* control)
{
    if (m_focused == control)
        return true;
    Control* previous = m_focused;
    m_focused = control;
    if (previous != nullptr)
        previous->lostFocus.raise(previous->index());
    if (m_focused != control)
        return false;
    if (control != nullptr)
        control->gotFocus.raise(control->index());
    return m_focused == control;
}

void Form::forgetFocus(Control& control)
{
    if (m_focused == &control)
        m_focused = nullptr;
}

void Form::forgetControl(Control& control)
{
    forgetFocus(control);
    if (m_defaultButton == &control)
        m_defaultButton = nullptr;
    if (m_cancelButton == &control)
        m_cancelButton = nullptr;
    if (m_focusWhenShown == &control)
        m_focusWhenShown = nullptr;
}

void Form::setDefaultButton(Control* button)
{
    m_defaultButton = button;
}

void Form::setCancelButton(Control* button)
{
    m_cancelButton = button;
}

void Form::windowDeactivated()
{
    if (m_state != State::Loaded)
        return;
    runGuarded([this] { onDeactivate(); });
}

void Form::windowGeometryChanged()
{
    if (m_applyingGeometry || !m_window)
        return;
    // The window manager's frame never changes the client area; a size the
    // user gives a sizable form becomes its outer size.
    const bool normal = toWindowState(m_window->windowState()) == WindowState::Normal;
    if (normal && m_window->isVisible())
        m_outerRequest = outerSize();
    raiseResizeIfChanged(true);
}

void Form::raiseResizeIfChanged(bool fromEventLoop)
{
    if (m_state != State::Loaded || !m_window)
        return;
    // The client area decides: a title bar that comes or goes changes it, not the outer size.
    const QSize size = clientPixels();
    const WindowState state = toWindowState(m_window->windowState());
    if (size == m_lastReportedSize && state == m_lastReportedState)
        return;
    m_lastReportedSize = size;
    m_lastReportedState = state;
    if (fromEventLoop)
        runGuarded([this] { onResize(); });
    else
        onResize();
}

QSize Form::outerSize() const
{
    return clientPixels().grownBy(designedFrame());
}

bool Form::isFixedSize() const
{
    switch (m_props.borderStyle) {
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
    case BorderStyle::FixedToolWindow:
        return true;
    case BorderStyle::None:
    case BorderStyle::Sizable:
    case BorderStyle::SizableToolWindow:
        return false;
    }
    return false;
}

void Form::resizeOuter(QSize outerPixels)
{
    m_outerRequest = outerPixels;
    applyOuterSize();
}

// The window (what lies inside the window manager's frame) holds the client
// area and the menu bar; the designed frame, not the real one, decides the
// client area, so the window manager's frame cannot eat into it.
void Form::applyOuterSize()
{
    if (!m_window)
        return;
    const QSize designed = m_outerRequest.shrunkBy(designedFrame());
    const QSize client(std::max(1, designed.width()), std::max(1, designed.height()));
    const FlagScope scope(m_applyingGeometry);
    // The menu bar's height may depend on the width: measure it again after a
    // change of width.
    for (int pass = 0; pass < 2; ++pass) {
        layOutWindow();
        const QSize now = m_window->client()->size();
        if (now == client)
            return;
        setWindowSize(m_window->size() + client - now);
    }
    layOutWindow();
}

// The outer size stays; the client area gains or gives up what the frame
// lost or gained, as a window's does when its style changes.
void Form::designedFrameChanged()
{
    if (!m_window || toWindowState(m_window->windowState()) != WindowState::Normal)
        return;
    applyOuterSize();
    raiseResizeIfChanged(false);
}

void Form::setWindowSize(QSize size)
{
    if (isFixedSize()) {
        m_window->setFixedSize(size);
        return;
    }
    m_window->setMinimumSize(0, 0);
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window->resize(size);
}

void Form::layOutWindow() const
{
    QLayout* layout = m_window->layout();
    layout->invalidate();
    layout->activate();
}

void Form::applyWindowFlags()
{
    if (!m_window)
        return;
    Qt::WindowFlags flags = Qt::Window;
    switch (m_props.borderStyle) {
    case BorderStyle::FixedDialog:
        flags = Qt::Dialog;
        break;
    case BorderStyle::FixedToolWindow:
    case BorderStyle::SizableToolWindow:
        flags = Qt::Tool;
        break;
    case BorderStyle::None:
    case BorderStyle::FixedSingle:
    case BorderStyle::Sizable:
        break;
    }
    // A tool window is the one kind the window system keeps out of the task bar.
    if (!m_props.showInTaskbar)
        flags = Qt::Tool;
    const FrameDesign frame = frameDesign();
    // The toolkit names the owner of dialogs only, and some window managers
    // (openbox) leave a fixed window without minimise and maximise buttons
    // undecorated unless it has an owner: such a window is a dialog, its
    // owner the form's or else the program.
    const bool buttonless = frame.titleBar && !frame.minimizeButton && !frame.maximizeButton;
    if (flags == Qt::Window && (m_ownerWindow || (isFixedSize() && buttonless)))
        flags = Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if (!frame.border) {
        flags |= Qt::FramelessWindowHint;
    } else if (frame.titleBar) {
        flags |= Qt::WindowTitleHint;
        if (frame.systemMenu)
            flags |= Qt::WindowSystemMenuHint;
        if (frame.closeButton)
            flags |= Qt::WindowCloseButtonHint;
        if (frame.minimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (frame.maximizeButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    const FlagScope scope(m_applyingGeometry);
    const bool visible = m_window->isVisible();
    m_window->setWindowFlags(flags);
    if (isFixedSize()) {
        m_window->setFixedSize(m_window->size());
    } else {
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // The toolkit has written its own idea of the frame with the flags.
    if (m_window->testAttribute(Qt::WA_WState_Created))
        applyFrameDesign(*m_window, frame);
    if (visible)
        m_window->show();
}

// The frame as designed: a dialog border and the tool windows have no
// minimise or maximise button, and without a control box there is none of
// the three buttons and no window menu.
FrameDesign Form::frameDesign() const
{
    const BorderStyle style = m_props.borderStyle;
    const bool buttons = hasTitleBar() && m_props.controlBox;
    const bool minMax = buttons && (style == BorderStyle::FixedSingle || style == BorderStyle::Sizable);
    FrameDesign frame;
    frame.border = style != BorderStyle::None;
    frame.titleBar = hasTitleBar();
    frame.sizable = style == BorderStyle::Sizable || style == BorderStyle::SizableToolWindow;
    frame.systemMenu = buttons;
    frame.closeButton = buttons;
    frame.minimizeButton = minMax && m_props.minButton;
    frame.maximizeButton = minMax && m_props.maxButton;
    return frame;
}

void Form::applyBackColor()
{
    if (!m_window)
        return;
    QWidget* client = m_window->client();
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, toQColor(m_props.backColor));
    client->setPalette(palette);
}

} // namespace forms
