/*
 * Asks the X server, over the connection Qt already holds, which window lies at a point of the
 * screen and which buttons are down. The point is the pointer's present position or the one
 * recorded with a key event, and either way the answer comes from the walk down the window tree in
 * isOverThisApplication. noteKeyPointerPlaces has to run before a key arrives, or the lookup of
 * that key falls back to the pointer as it is now. Without an X11 connection the queries return a
 * default PointerPlace, whose known is false.
 */
#include "platform/forms/PointerPlace.h"

#include "platform/forms/ApplicationNativeFilter.h"
#include "platform/forms/XcbKeyEvent.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_set>

namespace forms {

namespace {

using PointerReply = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>;

PointerReply queryPointer(xcb_connection_t* connection, xcb_window_t window)
{
    // xcb allocates replies with malloc, so free must release them. The call waits for the server;
    // a failed query gives a null pointer and no error details.
    return PointerReply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr),
        &std::free);
}

// The native windows of this application that exist; none is made for the asking.
std::unordered_set<xcb_window_t> windowsOfThisApplication()
{
    std::unordered_set<xcb_window_t> windows;
    for (const QWindow* window : QGuiApplication::allWindows()) {
        // winId() would create a native window for a QWindow that has none yet, so the handle is
        // tested first.
        if (window->handle() != nullptr)
            windows.insert(static_cast<xcb_window_t>(window->winId()));
    }
    return windows;
}

using CoordinatesReply =
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)>;

xcb_connection_t* applicationConnection()
{
    // The interface is null when Qt runs on another platform plugin, such as offscreen; callers
    // test for the null connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// True when a window of this application is the topmost at the point of the
// screen: down through the windows there, a window manager's frame, the client
// window in it, its native children.
bool isOverThisApplication(xcb_connection_t* connection, QPoint onScreen)
{
    const std::unordered_set<xcb_window_t> ours = windowsOfThisApplication();
    const xcb_window_t root = rootOf(connection);
    xcb_window_t window = root;
    while (true) {
        // The point stays in root coordinates in every round; only the window whose child is asked
        // for changes. With root, frame, client: the frame is not ours, so the walk goes on, and
        // the client ends it with true.
        const CoordinatesReply reply(
            xcb_translate_coordinates_reply(
                connection,
                xcb_translate_coordinates(connection, root, window,
                                          static_cast<std::int16_t>(onScreen.x()),
                                          static_cast<std::int16_t>(onScreen.y())),
                nullptr),
            &std::free);
        // No child here means that the deepest window was reached without meeting one of ours. A
        // window destroyed between two requests gives a null reply and counts the same.
        if (!reply || reply->child == XCB_NONE)
            return false;
        window = reply->child;
        if (ours.count(window) != 0)
            return true;
    }
}

// Where the pointer stood at a key the window system delivered.
struct KeyPlace {
    unsigned long long timestamp = 0;
    unsigned keycode = 0;
    QPoint onScreen;
    bool sameScreen = false;
};

// Notes the place of every key as the toolkit reads it from the server,
// before it turns into a key event; the last few are kept.
class KeyPlaceRecorder final : public ApplicationNativeFilter {
public:
    using ApplicationNativeFilter::ApplicationNativeFilter;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const xcb_key_press_event_t* key = xcbKeyEvent(eventType, message);
        if (key == nullptr)
            return false;
        // The place comes from the event itself, so it holds however late the key is read.
        m_places.push_back({key->time, key->detail, QPoint(key->root_x, key->root_y),
                            key->same_screen != 0});
        if (m_places.size() > KeptPlaces)
            m_places.pop_front();
        // False lets the event go on to Qt; the recorder only listens.
        return false;
    }

    std::optional<KeyPlace> placeOf(unsigned long long timestamp, unsigned keycode) const
    {
        // Searched from the newest, so the latest of two entries with the same time stamp and key
        // code wins.
        for (auto it = m_places.rbegin(); it != m_places.rend(); ++it) {
            if (it->timestamp == timestamp && it->keycode == keycode)
                return *it;
        }
        return std::nullopt;
    }

private:
    // The 65th entry pushes out the first, which can then no longer be looked up.
    static constexpr std::size_t KeptPlaces = 64;
    std::deque<KeyPlace> m_places;
};

// Turns null by itself when the recorder is destroyed; lookups then fall back and a new recorder
// can be installed.
QPointer<KeyPlaceRecorder> s_keyPlaces;

} // namespace

PointerPlace pointerPlace()
{
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr)
        return {};
    const PointerReply reply = queryPointer(connection, rootOf(connection));
    if (!reply)
        return {};
    PointerPlace place;
    place.known = true;
    place.buttonsDown = buttonsOfX11State(reply->mask);
    place.overThisApplication = reply->same_screen != 0 &&
                                isOverThisApplication(connection,
                                                      QPoint(reply->root_x, reply->root_y));
    return place;
}

PointerPlace pointerPlaceOfKey(unsigned long long timestamp, unsigned keycode)
{
    const std::optional<KeyPlace> key =
        s_keyPlaces.isNull() ? std::nullopt : s_keyPlaces->placeOf(timestamp, keycode);
    if (applicationConnection() == nullptr || !key)
        return pointerPlace();
    // The recorded point belongs to another screen, so a walk from this root would meet the wrong
    // windows. The answer is known, not ours, with no buttons.
    if (!key->sameScreen)
        return PointerPlace{true, false, {}};
    return pointerPlaceAt(key->onScreen);
}

PointerPlace pointerPlaceAt(QPoint onScreen)
{
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr)
        return {};
    PointerPlace place;
    place.known = true;
    place.overThisApplication = isOverThisApplication(connection, onScreen);
    return place;
}

void noteKeyPointerPlaces()
{
    QCoreApplication* application = QCoreApplication::instance();
    // The application is tested first because applicationConnection() goes through qGuiApp. A call
    // made too early installs nothing and can be repeated later.
    if (application != nullptr && s_keyPlaces.isNull() && applicationConnection() != nullptr)
        s_keyPlaces = new KeyPlaceRecorder(*application);
}

} // namespace forms
