#include "platform/forms/InputOrder.h"

#include "platform/forms/CaughtKeys.h"
#include "platform/forms/DeskClock.h"
#include "platform/forms/KeyReleaseHoldBack.h"
#include "platform/forms/PointerPlace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace forms {

namespace {

// How often keys past their bound look again whether the press they wait for
// is still held back.
constexpr int HeldPressRecheckMs = 100;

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

// The window of a receiver of held input: a window, or a widget's own.
QWindow* windowOf(QObject* receiver)
{
    if (receiver == nullptr)
        return nullptr;
    if (receiver->isWindowType())
        return static_cast<QWindow*>(receiver);
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window()->windowHandle();
    return nullptr;
}

// True when the window is its own or a parent of its own.
bool isWithin(const QWindow* window, const QWindow* outer)
{
    for (const QWindow* at = window; at != nullptr;
         at = at->parent() != nullptr ? at->parent() : at->transientParent()) {
        if (at == outer)
            return true;
    }
    return false;
}

// True when a modal window shown after the input blocks the window it goes to.
bool isBlockedByModal(const QWindow* window)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    if (modal == nullptr || window == nullptr || isWithin(window, modal))
        return false;
    if (modal->modality() == Qt::WindowModal)
        return isWithin(modal, window);
    return true;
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

    // A key delivered to a window that a modal window blocks: the toolkit
    // would drop it. Taken when its window had the keyboard (the box came
    // after it), to go there once the box has gone; a key typed into a
    // blocked window after the box took the keyboard is left to be dropped.
    bool catchKey(const CaughtKey& key)
    {
        QWindow* window = key.window.data();
        if (!isBlockedByModal(window))
            return false;
        if (key.sentAgain) {
            // Blocked anew on its way back: sent once more when the box goes.
            for (HeldInput& input : m_held) {
                if (input.caught && input.caught->sentAgain && sameKey(*input.caught, key)) {
                    input.caught->sentAgain = false;
                    return true;
                }
            }
        }
        if (!isWithin(QGuiApplication::focusWindow(), window))
            return false;
        if (m_clickCame)
            release(Destination::WhereTheClickPutTheFocus);
        const Qt::MouseButtons awaited =
            m_keysCarryButtons ? buttonsNotYetPressed(buttonsOfX11State(key.nativeState),
                                                      [&key] { return key.place; })
                               : Qt::MouseButtons();
        if (!awaited && isWaiting())
            release(Destination::WhereTyped);
        m_awaited |= awaited;
        HeldInput held{key.window.data(), nullptr,
                       awaited ? Destination::None : Destination::WhereTyped, key};
        held.caught->sentAgain = false;
        m_held.push_back(std::move(held));
        if (awaited)
            startBound();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event == m_sending)
            return false;
        const QEvent::Type type = event->type();
        // Input methods send their text to the focused widget, never spontaneously.
        if (type == QEvent::InputMethod)
            return holdCommittedText(watched, *static_cast<QInputMethodEvent*>(event));
        if (type == QEvent::WindowUnblocked) {
            // The modal box is going: the input that waited for it goes once
            // it has gone and its window has the focus back.
            if (hasReleased())
                sendReleasedSoon();
            return false;
        }
        // What the window system delivers reaches a window first; what a
        // window hands on to its widgets, or the program sends, is not looked at.
        if (!event->spontaneous() || !watched->isWindowType())
            return false;
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            auto& key = *static_cast<QKeyEvent*>(event);
            if (deliverComeBack(key))
                return true;
            return holdKey(static_cast<QWindow*>(watched), key);
        }
        if (isPointerInput(type)) {
            if (m_clickCame)
                release(Destination::WhereTheClickPutTheFocus);
            sendReleased();
            letHeldKeyReleaseGo();
            if (type == QEvent::MouseButtonPress)
                noteClick(static_cast<const QMouseEvent&>(*event));
            return false;
        }
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            // Nothing goes into a window while its activation is under way:
            // what may go on now goes once the change is done.
            if (m_clickCame || hasReleased())
                sendReleasedSoon();
            letHeldKeyReleaseGo();
        }
        return false;
    }

private:
    enum class Destination {
        // Waits for the click.
        None,
        // The click came: where the focus is once it has reached its widget.
        WhereTheClickPutTheFocus,
        // No click is coming: the window (keys) or widget (text) typed into.
        WhereTyped,
    };
    struct HeldInput {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
        Destination destination = Destination::None;
        // A key the toolkit would have dropped, sent again through the window
        // system to its window; event is then none.
        std::optional<CaughtKey> caught;
    };

    static bool sameKey(const CaughtKey& a, const CaughtKey& b)
    {
        return a.type == b.type && a.timestamp == b.timestamp && a.keycode == b.keycode;
    }

    // True when a key sent again is on its way back: what comes after it
    // waits. One whose window has gone never comes back.
    bool isComingBack() const
    {
        for (const HeldInput& input : m_held) {
            if (input.caught && input.caught->sentAgain && !input.receiver.isNull())
                return true;
        }
        return false;
    }

    // A key sent again, come back: it goes to the window it was typed into,
    // and what waited behind it follows.
    bool deliverComeBack(QKeyEvent& key)
    {
        for (auto it = m_held.begin(); it != m_held.end(); ++it) {
            if (!it->caught || !it->caught->sentAgain || !isKeyComeBack(*it->caught, key))
                continue;
            const QPointer<QObject> target = it->receiver;
            m_held.erase(it);
            // Its bound was for its way back; keys that wait for a click keep theirs.
            if (!m_awaited && m_bound)
                m_bound->stop();
            settleHeldKeyRelease(key);
            if (!target.isNull()) {
                const QEvent* outer = std::exchange(m_sending, &key);
                QCoreApplication::instance()->notify(target.data(), &key);
                m_sending = outer;
            }
            sendReleased();
            return true;
        }
        return false;
    }

    // Buttons down whose press the application has not had, and which no
    // other window under the pointer took.
    static Qt::MouseButtons buttonsNotYetPressed(Qt::MouseButtons down,
                                                 const std::function<PointerPlace()>& place)
    {
        const Qt::MouseButtons awaited = down & ~QGuiApplication::mouseButtons();
        if (!awaited)
            return {};
        const PointerPlace where = place();
        if (where.known && !where.overThisApplication)
            return {};
        return awaited;
    }

    // True when the key waits.
    bool holdKey(QWindow* window, const QKeyEvent& key)
    {
        settleHeldKeyRelease(key);
        if (m_clickCame)
            release(Destination::WhereTheClickPutTheFocus);
        const Qt::MouseButtons awaited =
            m_keysCarryButtons
                ? buttonsNotYetPressed(buttonsOfX11State(key.nativeModifiers()),
                                       [&key] {
                                           return pointerPlaceOfKey(key.timestamp(),
                                                                    key.nativeScanCode());
                                       })
                : Qt::MouseButtons();
        return hold(window, key, awaited);
    }

    // True when the text waits. Text that commits nothing (a composition
    // under way) passes: it shows, and is not typed.
    bool holdCommittedText(QObject* receiver, const QInputMethodEvent& text)
    {
        if (text.commitString().isEmpty() || QCoreApplication::closingDown())
            return false;
        if (m_clickCame)
            release(Destination::WhereTheClickPutTheFocus);
        // The text carries no buttons: the window system tells those down now.
        Qt::MouseButtons awaited;
        if (m_keysCarryButtons) {
            const PointerPlace now = pointerPlace();
            awaited = buttonsNotYetPressed(now.buttonsDown, [&now] { return now; });
        }
        // Without a button of its own it waits behind the keys all the same:
        // the state the window system tells now is not the one they were typed in.
        return hold(receiver, text, awaited, Ending::KeepsTheWait);
    }

    enum class Ending { EndsTheWait, KeepsTheWait };

    bool hold(QObject* receiver, const QEvent& input, Qt::MouseButtons awaited,
              Ending ending = Ending::EndsTheWait)
    {
        if (!awaited && !isWaiting()) {
            sendReleased();
            return holdBehindKeyComingBack(receiver, input);
        }
        if (!awaited && ending == Ending::EndsTheWait) {
            // Whatever the input before it waited for has come, or went elsewhere.
            release(Destination::WhereTyped);
            return holdBehindKeyComingBack(receiver, input);
        }
        m_awaited |= awaited;
        m_held.push_back(
            {receiver, std::unique_ptr<QEvent>(input.clone()), Destination::None, std::nullopt});
        startBound();
        return true;
    }

    bool holdBehindKeyComingBack(QObject* receiver, const QEvent& input)
    {
        if (!isComingBack())
            return false;
        m_held.push_back(
            {receiver, std::unique_ptr<QEvent>(input.clone()), Destination::WhereTyped,
             std::nullopt});
        return true;
    }

    void noteClick(const QMouseEvent& press)
    {
        if (!isWaiting())
            return;
        m_awaited &= ~press.button();
        if (m_awaited)
            return;
        // The input goes once the press has reached its widget: before the
        // next input, or as soon as the events now due are handled.
        m_clickCame = true;
        QTimer::singleShot(0, this, [this] {
            if (m_clickCame)
                release(Destination::WhereTheClickPutTheFocus);
        });
    }

    void startBound()
    {
        if (!m_bound)
            m_bound = deskClock().createTimer([this] { boundReached(); });
        if (!m_bound->isActive())
            m_bound->start(std::chrono::milliseconds(HeldClickBoundMs));
    }

    // A window manager far behind on its work (openbox on a starved machine,
    // binding its keys anew after every remapping) holds the press longer
    // than the bound: while the window system still shows the awaited button
    // down over this application, the press is on its way and the keys keep
    // waiting for it, looked at again shortly; they go where typed once the
    // button is up without the press having come.
    void boundReached()
    {
        // A key sent again that never came back (its window went meanwhile).
        std::erase_if(m_held, [](const HeldInput& input) {
            return input.caught && input.caught->sentAgain;
        });
        if (m_keysCarryButtons && m_awaited) {
            const PointerPlace now = pointerPlace();
            if (buttonsNotYetPressed(now.buttonsDown, [&now] { return now; }) & m_awaited) {
                m_bound->start(std::chrono::milliseconds(HeldPressRecheckMs));
                return;
            }
        }
        release(Destination::WhereTyped);
    }

    bool isWaiting() const
    {
        return !m_held.empty() && m_held.back().destination == Destination::None;
    }
    // Input that waits for nothing but a modal box to close comes first;
    // what waits for the click comes after it.
    bool hasReleased() const
    {
        return !m_held.empty() && m_held.front().destination != Destination::None;
    }

    // Ends the wait for the click: what waited goes on in its order.
    void release(Destination destination)
    {
        m_clickCame = false;
        m_awaited = {};
        // Stopped, not dropped: this may run inside the timer's own tick. A
        // key on its way back keeps it, lest a lost one hold the keys after it.
        if (m_bound && !isComingBack())
            m_bound->stop();
        for (HeldInput& input : m_held) {
            if (input.destination == Destination::None)
                input.destination = destination;
        }
        sendReleased();
    }

    QObject* targetOf(const HeldInput& input) const
    {
        if (input.caught)
            return input.receiver.data();
        const bool key = input.event->type() != QEvent::InputMethod;
        QObject* focus = key ? static_cast<QObject*>(QGuiApplication::focusWindow())
                             : QGuiApplication::focusObject();
        if (input.destination == Destination::WhereTheClickPutTheFocus && focus != nullptr)
            return focus;
        return !input.receiver.isNull() ? input.receiver.data() : focus;
    }

    void sendReleasedSoon()
    {
        QTimer::singleShot(0, this, [this] {
            if (m_clickCame)
                release(Destination::WhereTheClickPutTheFocus);
            else
                sendReleased();
        });
    }

    // One at a time: a key's handler may open a modal box, and the input
    // for the window it blocks waits until the box has closed. Input typed
    // into the box itself goes on meanwhile.
    void sendReleased()
    {
        std::size_t at = 0;
        while (at < m_held.size() && m_held[at].destination != Destination::None) {
            QObject* target = targetOf(m_held[at]);
            if (target != nullptr && isBlockedByModal(windowOf(target))) {
                ++at;
                continue;
            }
            if (m_held[at].caught) {
                CaughtKey& key = *m_held[at].caught;
                if (key.sentAgain && target != nullptr)
                    return;
                if (target != nullptr && sendKeyAgain(key)) {
                    // It comes back as the window system's; what follows waits for it.
                    key.sentAgain = true;
                    startBound();
                    return;
                }
            }
            HeldInput input = std::move(m_held[at]);
            m_held.erase(m_held.begin() + static_cast<std::ptrdiff_t>(at));
            if (target == nullptr || input.event == nullptr)
                continue;
            const QEvent* outer = std::exchange(m_sending, input.event.get());
            QCoreApplication::instance()->notify(target, input.event.get());
            m_sending = outer;
            // Its handler may have sent others meanwhile, from a box's loop.
            at = 0;
        }
    }

    const bool m_keysCarryButtons;
    std::deque<HeldInput> m_held;
    Qt::MouseButtons m_awaited;
    bool m_clickCame = false;
    // The held input being sent, which goes straight on.
    const QEvent* m_sending = nullptr;
    // Held input waits no longer than this, whatever became of the click.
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
    noteKeyPointerPlaces();
    catchKeysWhileModal([](const CaughtKey& key) {
        return !s_filter.isNull() && s_filter->catchKey(key);
    });
}

void resetInputOrder()
{
    if (!s_filter.isNull())
        s_filter->reset();
}

} // namespace forms
