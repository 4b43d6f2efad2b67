#include "platform/forms/InputOrder.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/KeyReleaseHoldBack.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <memory>
#include <utility>

namespace forms {

namespace {

// The pointer buttons in the state that X11 gives every key event
// (Button1Mask, Button2Mask, Button3Mask).
constexpr unsigned X11Button1 = 1U << 8;
constexpr unsigned X11Button2 = 1U << 9;
constexpr unsigned X11Button3 = 1U << 10;

Qt::MouseButtons buttonsOfX11State(unsigned state)
{
    Qt::MouseButtons buttons;
    if (state & X11Button1)
        buttons |= Qt::LeftButton;
    if (state & X11Button2)
        buttons |= Qt::MiddleButton;
    if (state & X11Button3)
        buttons |= Qt::RightButton;
    return buttons;
}

bool isPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

class InputOrderFilter final : public QObject {
public:
    explicit InputOrderFilter(QCoreApplication& application)
        : QObject(&application)
        , m_keysCarryButtons(QGuiApplication::platformName() == QLatin1String("xcb"))
    {
    }

    void reset()
    {
        m_held.clear();
        m_awaited = {};
        m_clickCame = false;
        // A new run (a test's) may have another clock: the next hold makes
        // the bound's timer on the clock then in use.
        m_bound.reset();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // What the window system delivers reaches a window first; what a
        // window hands on to its widgets, or the program sends, is not looked at.
        if (event == m_sending || !event->spontaneous() || !watched->isWindowType())
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            return holdKey(static_cast<QWindow*>(watched), *static_cast<QKeyEvent*>(event));
        if (isPointerInput(type)) {
            if (m_clickCame)
                sendHeldKeys();
            letHeldKeyReleaseGo();
            if (type == QEvent::MouseButtonPress)
                noteClick(static_cast<const QMouseEvent&>(*event));
            return false;
        }
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            // The keys came before the change: they go where the focus is now.
            sendHeldKeys();
            letHeldKeyReleaseGo();
        }
        return false;
    }

private:
    struct HeldKey {
        QPointer<QWindow> window;
        std::unique_ptr<QKeyEvent> event;
    };

    // Buttons the key shows down whose press the application has not had.
    Qt::MouseButtons buttonsNotYetPressed(const QKeyEvent& key) const
    {
        if (!m_keysCarryButtons)
            return {};
        return buttonsOfX11State(key.nativeModifiers()) & ~QGuiApplication::mouseButtons();
    }

    // True when the key waits.
    bool holdKey(QWindow* window, const QKeyEvent& key)
    {
        settleHeldKeyRelease(key);
        if (m_clickCame)
            sendHeldKeys();
        const Qt::MouseButtons awaited = buttonsNotYetPressed(key);
        if (!awaited) {
            // Whatever the keys before it waited for has come, or went elsewhere.
            sendHeldKeys();
            return false;
        }
        m_awaited |= awaited;
        m_held.push_back({window, std::unique_ptr<QKeyEvent>(key.clone())});
        startBound();
        return true;
    }

    void noteClick(const QMouseEvent& press)
    {
        if (m_held.empty())
            return;
        m_awaited &= ~press.button();
        if (m_awaited)
            return;
        // The keys go once the press has reached its widget: before the next
        // input, or as soon as the events now due are handled.
        m_clickCame = true;
        QTimer::singleShot(0, this, [this] {
            if (m_clickCame)
                sendHeldKeys();
        });
    }

    void startBound()
    {
        if (!m_bound)
            m_bound = deskClock().createTimer([this] { sendHeldKeys(); });
        if (!m_bound->isActive())
            m_bound->start(std::chrono::milliseconds(HeldClickBoundMs));
    }

    void sendHeldKeys()
    {
        m_clickCame = false;
        m_awaited = {};
        // Stopped, not dropped: this may run inside the timer's own tick.
        if (m_bound)
            m_bound->stop();
        // One at a time: a key's handler may open a modal box, whose loop
        // sends the rest before the next key typed into it.
        while (!m_held.empty()) {
            HeldKey key = std::move(m_held.front());
            m_held.pop_front();
            QWindow* target = QGuiApplication::focusWindow();
            if (target == nullptr)
                target = key.window.data();
            if (target == nullptr)
                continue;
            const QEvent* outer = std::exchange(m_sending, key.event.get());
            QCoreApplication::instance()->notify(target, key.event.get());
            m_sending = outer;
        }
    }

    const bool m_keysCarryButtons;
    std::deque<HeldKey> m_held;
    Qt::MouseButtons m_awaited;
    bool m_clickCame = false;
    // The held key being sent, which goes straight on.
    const QEvent* m_sending = nullptr;
    // Held keys wait no longer than this, whatever became of the click.
    std::unique_ptr<ClockTimer> m_bound;
};

QPointer<InputOrderFilter> s_filter;

} // namespace

void installInputOrder()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || !s_filter.isNull())
        return;
    s_filter = new InputOrderFilter(*application);
    application->installEventFilter(s_filter.data());
}

void resetInputOrder()
{
    if (!s_filter.isNull())
        s_filter->reset();
}

} // namespace forms
