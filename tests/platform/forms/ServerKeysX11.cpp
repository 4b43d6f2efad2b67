/*
 * Sends made-up key events to a window over an X connection of its own. A character or Return is
 * looked up as a keysym in the server's keyboard map, the keycode found is sent as a press and a
 * release, and a final round trip makes sure that the server has handled them.
 */
#include "tests/platform/forms/ServerKeys.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint32_t ReturnKeysym = 0xFF0D;

void roundTripOfServerKeys(xcb_connection_t* connection)
{
    // The server handles one connection's requests in order, so the reply to this small request
    // shows that the events sent before it are done. Waiting for the reply also flushes them; the
    // reply itself is ours to free.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

ServerKeys::ServerKeys()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns an object even when it fails, and that too must be released.
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

ServerKeys::~ServerKeys()
{
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
}

void ServerKeys::type(std::uint32_t window, const std::string& text)
{
    for (const char character : text)
        press(window, keycodeOf(static_cast<unsigned char>(character)));
    roundTripOfServerKeys(m_connection);
}

void ServerKeys::pressReturn(std::uint32_t window)
{
    press(window, keycodeOf(ReturnKeysym));
    roundTripOfServerKeys(m_connection);
}

void ServerKeys::press(std::uint32_t window, std::uint8_t keycode)
{
    if (m_connection == nullptr || keycode == 0)
        return;
    for (const std::uint8_t type : {std::uint8_t{XCB_KEY_PRESS}, std::uint8_t{XCB_KEY_RELEASE}}) {
        xcb_key_press_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = type;
        event.detail = keycode;
        // Starting from 1000, the first press carries 1050, its release 1100 and the next press
        // 1150.
        event.time = m_time += 50;
        event.root = m_root;
        event.event = window;
        event.same_screen = 1;
        xcb_send_event(m_connection, 0, window,
                       type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS
                                             : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
    }
}

// The key whose first symbol is the one asked for, in the server's map.
std::uint8_t ServerKeys::keycodeOf(std::uint32_t keysym)
{
    if (m_connection == nullptr)
        return 0;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const std::uint8_t first = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 make 248.
    const int count = setup->max_keycode - first + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            m_connection,
            xcb_get_keyboard_mapping(m_connection, first, static_cast<std::uint8_t>(count)),
            nullptr),
        &std::free);
    if (!map)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    for (int key = 0; key < count; ++key) {
        // Each key has perKey symbols in a row, the first being the unshifted one. With 7 per key
        // and a first keycode of 8, entry 210 belongs to keycode 38. A capital is not found this
        // way and gives 0, which press skips.
        if (symbols[key * perKey] == keysym)
            return static_cast<std::uint8_t>(first + key);
    }
    return 0;
}
