/*
 * Puts a window on the X server over a private xcb connection, marks it as taking no keyboard
 * focus, and reports its state and position. The constructor connects, creates the window, sets
 * its properties and maps it, in that order. A failed connection leaves m_window at 0, and the
 * other operations then return at once with false, an empty point or no effect. Requests without a
 * reply are followed by a round trip where the caller relies on them being done.
 */
#include "tests/platform/forms/NoFocusWindow.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, hence free as the deleter.
template <typename Reply> using OwnedReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> OwnedReply<Reply> ownReply(Reply* reply)
{
    return OwnedReply<Reply>(reply, &std::free);
}

// WM_HINTS: the input field counts, and says no.
constexpr std::uint32_t InputHint = 1U << 0;

// The server handles a connection's requests in order, so a reply to this harmless query means
// that the earlier ones have been processed. The reply's content does not matter.
void roundTripOn(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

NoFocusWindow::NoFocusWindow(QPoint topLeft, int width, int height)
    : m_width(width)
    , m_height(height)
{
    // A null name means DISPLAY. xcb_connect returns an object even on failure, and that too must
    // be given to xcb_disconnect, so the destructor does not ask whether the connection worked.
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // Values must stand in the order of their mask bits: background pixel, then event mask.
    // Selecting button events keeps presses at this window; unselected, they would pass on to its
    // parent.
    const std::array<std::uint32_t, 2> values{screen->white_pixel,
                                              XCB_EVENT_MASK_BUTTON_PRESS |
                                                  XCB_EVENT_MASK_BUTTON_RELEASE};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root,
                      static_cast<std::int16_t>(topLeft.x()), static_cast<std::int16_t>(topLeft.y()),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values.data());
    // flags, input, initial state, icon pixmap, icon window, icon x and y, icon mask, group.
    const std::array<std::uint32_t, 9> hints{InputHint, 0, 0, 0, 0, 0, 0, 0, 0};
    // Set before mapping, so that the hint is there when a window manager first looks at the
    // window.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_HINTS,
                        XCB_ATOM_WM_HINTS, 32, static_cast<std::uint32_t>(hints.size()),
                        hints.data());
    const char title[] = "Keys";
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, sizeof title - 1, title);
    xcb_map_window(m_connection, m_window);
    roundTripOn(m_connection);
}

NoFocusWindow::~NoFocusWindow()
{
    xcb_disconnect(m_connection);
}

bool NoFocusWindow::isViewable()
{
    if (m_window == 0)
        return false;
    const auto attributes = ownReply(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, m_window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QPoint NoFocusWindow::center()
{
    if (m_window == 0)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // Asks where the window's own corner lies on the root, since a window manager may have moved
    // or framed it. With the corner at (100, 50) and a size of 200 x 80, the middle is (200, 90).
    const auto place = ownReply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, m_window, root, 0, 0), nullptr));
    if (!place)
        return {};
    return {place->dst_x + m_width / 2, place->dst_y + m_height / 2};
}

void NoFocusWindow::movePointerOver()
{
    if (m_window == 0)
        return;
    // No source window means the pointer moves from wherever it is; the target counts from this
    // window's corner.
    xcb_warp_pointer(m_connection, XCB_NONE, m_window, 0, 0, 0, 0,
                     static_cast<std::int16_t>(m_width / 2), static_cast<std::int16_t>(m_height / 2));
    roundTripOn(m_connection);
}
