/*
 * Takes X11 key events ahead of the toolkit while a modal window is shown, and puts them back
 * through the server on request. catchKeysWhileModal keeps one KeyCatcher on the application,
 * whose filter copies a key event into a CaughtKey and lets the handler decide. sendKeyAgain posts
 * the stored bytes to the same window, and isKeyComeBack then recognises the toolkit's event for
 * them.
 */
#include "platform/forms/CaughtKeys.h"

#include "platform/forms/ApplicationNativeFilter.h"
#include "platform/forms/XcbKeyEvent.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace forms {

namespace {

xcb_connection_t* connectionOfThisApplication()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

QWindow* windowOfId(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        // The handle is tested first because winId() would create a native window for a QWindow
        // that has none yet.
        if (window->handle() != nullptr && static_cast<xcb_window_t>(window->winId()) == id)
            return window;
    }
    return nullptr;
}

// Looks at every key as the toolkit reads it from the server, before it
// turns into a key event; only while a modal window is shown.
class KeyCatcher final : public ApplicationNativeFilter {
public:
    using ApplicationNativeFilter::ApplicationNativeFilter;

    void setHandler(std::function<bool(const CaughtKey&)> handler)
    {
        m_handler = std::move(handler);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (!m_handler || QGuiApplication::modalWindow() == nullptr)
            return false;
        const xcb_key_press_event_t* key = xcbKeyEvent(eventType, message);
        if (key == nullptr)
            return false;
        // The top bit marks an event sent by a client and would spoil the comparison below: 0x82
        // becomes 2, a key press.
        const std::uint8_t type = key->response_type & ~0x80;
        CaughtKey caught;
        caught.window = windowOfId(key->event);
        if (caught.window.isNull())
            return false;
        caught.type = type == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease;
        caught.timestamp = key->time;
        caught.keycode = key->detail;
        caught.nativeState = key->state;
        caught.place = key->same_screen != 0 ? pointerPlaceAt(QPoint(key->root_x, key->root_y))
                                             : PointerPlace{true, false, {}};
        // The copy takes exactly the 32 bytes that the array holds; another event size must stop
        // the build.
        static_assert(sizeof(xcb_key_press_event_t) == 32);
        std::memcpy(caught.native.data(), key, caught.native.size());
        caught.sentAgain = (key->response_type & 0x80) != 0;
        return m_handler(caught);
    }

private:
    std::function<bool(const CaughtKey&)> m_handler;
};

// The application owns the catcher and deletes it; the pointer then turns null by itself, and a
// later call makes a new one.
QPointer<KeyCatcher> s_catcher;

} // namespace

void catchKeysWhileModal(std::function<bool(const CaughtKey&)> handler)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || connectionOfThisApplication() == nullptr)
        return;
    if (s_catcher.isNull())
        s_catcher = new KeyCatcher(*application);
    s_catcher->setHandler(std::move(handler));
}

bool sendKeyAgain(const CaughtKey& key)
{
    xcb_connection_t* connection = connectionOfThisApplication();
    if (connection == nullptr || key.window.isNull() || key.window->handle() == nullptr)
        return false;
    std::array<unsigned char, 32> event = key.native;
    // The server marks it as sent by a client.
    event[0] &= static_cast<unsigned char>(~0x80U);
    const auto window = static_cast<xcb_window_t>(key.window->winId());
    // The server hands the event to clients that selected this mask on the window, so press and
    // release need different ones.
    const std::uint32_t mask =
        key.type == QEvent::KeyPress ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(connection, 0, window, mask, reinterpret_cast<const char*>(event.data()));
    // xcb buffers its requests; without the flush the key could wait there for some later one.
    // True means sent, not yet delivered.
    xcb_flush(connection);
    return true;
}

bool isKeyComeBack(const CaughtKey& key, const QKeyEvent& event)
{
    // Time and key code still match because the event was sent again with its bytes unchanged.
    return event.type() == key.type && event.timestamp() == key.timestamp &&
           event.nativeScanCode() == key.keycode;
}

} // namespace forms
