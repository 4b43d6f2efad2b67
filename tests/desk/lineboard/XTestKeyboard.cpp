#include "tests/desk/lineboard/XTestKeyboard.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

XTestKeyboard::XTestKeyboard() {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    const auto version = owned(xcb_test_get_version_reply(
        m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr));
    m_ready = version != nullptr;
}

XTestKeyboard::~XTestKeyboard() {
    xcb_disconnect(m_connection);
}

void XTestKeyboard::down(std::uint32_t keysym) {
    fake(XCB_KEY_PRESS, keysym);
}

void XTestKeyboard::up(std::uint32_t keysym) {
    fake(XCB_KEY_RELEASE, keysym);
}

void XTestKeyboard::press(std::uint32_t keysym) {
    constexpr std::uint32_t ShiftL = 0xFFE1;
    const Key key = keyOf(keysym);
    if (!m_ready || key.keycode == 0)
        return;
    const auto fakeKey = [&](std::uint8_t type, std::uint8_t keycode) {
        xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    };
    const std::uint8_t shift = key.shifted ? keycodeOf(ShiftL) : 0;
    if (shift != 0)
        fakeKey(XCB_KEY_PRESS, shift);
    fakeKey(XCB_KEY_PRESS, key.keycode);
    fakeKey(XCB_KEY_RELEASE, key.keycode);
    if (shift != 0)
        fakeKey(XCB_KEY_RELEASE, shift);
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void XTestKeyboard::type(const std::u32string& text) {
    for (const char32_t character : text)
        press(static_cast<std::uint32_t>(character));
}

XTestKeyboard::Key XTestKeyboard::keyOf(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = owned(
        xcb_get_keyboard_mapping_reply(m_connection,
                                       xcb_get_keyboard_mapping(m_connection, setup->min_keycode,
                                                                static_cast<std::uint8_t>(count)),
                                       nullptr));
    if (!mapping || mapping->keysyms_per_keycode < 2)
        return {};
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    int spare = -1;
    for (int key = 0; key < count; ++key) {
        const xcb_keysym_t* row = symbols + key * perKeycode;
        const auto keycode = static_cast<std::uint8_t>(setup->min_keycode + key);
        if (row[0] == keysym)
            return {keycode, false};
        if (row[1] == keysym)
            return {keycode, true};
        const bool empty =
            std::all_of(row, row + perKeycode, [](xcb_keysym_t s) { return s == 0; });
        if (empty && spare < 0)
            spare = key;
    }
    if (spare < 0)
        return {};
    // The same symbol on every level of the spare key, whatever the shift state.
    std::vector<xcb_keysym_t> row(static_cast<std::size_t>(perKeycode), keysym);
    const auto keycode = static_cast<std::uint8_t>(setup->min_keycode + spare);
    xcb_change_keyboard_mapping(m_connection, 1, keycode, static_cast<std::uint8_t>(perKeycode),
                                row.data());
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return {keycode, false};
}

void XTestKeyboard::fake(std::uint8_t type, std::uint32_t keysym) {
    const std::uint8_t keycode = keycodeOf(keysym);
    if (!m_ready || keycode == 0)
        return;
    xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A round trip: the server has taken the key when its answer comes.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

std::uint8_t XTestKeyboard::keycodeOf(std::uint32_t keysym) {
    if (!m_ready)
        return 0;
    return keyOf(keysym).keycode;
}

std::string XTestKeyboard::focusedWindowTitle() {
    if (!m_ready)
        return {};
    const auto focus =
        owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!focus)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_window_t window = focus->focus;
    // None and PointerRoot name no window.
    while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root) {
        const std::string title = titleOf(window);
        if (!title.empty())
            return title;
        const auto tree = owned(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return {};
        window = tree->parent;
    }
    return {};
}

std::string XTestKeyboard::titleOf(std::uint32_t window) {
    const auto property =
        owned(xcb_get_property_reply(m_connection,
                                     xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME,
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                     nullptr));
    if (!property)
        return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(property.get()));
    return std::string(text,
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}
