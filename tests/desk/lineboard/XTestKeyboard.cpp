/*
 * Sends synthetic key and pointer events to the X server over an xcb connection of its own, and
 * reads back which window has the focus. A key call looks the symbol up in the server's current
 * keyboard mapping, falls back on an empty key that it maps to the symbol, queues XTEST requests
 * for the keycode, and then waits for an answer from the server. The constructor sets the
 * connection and the ready flag that the other methods share. Without a usable connection, key and
 * pointer calls do nothing and focus queries come back empty.
 */
#include "tests/desk/lineboard/XTestKeyboard.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The left button, as the X server numbers the buttons.
constexpr std::uint8_t PointerButton1 = 1;

// xcb hands out replies in malloc'ed memory that the caller must release with free, so the default
// deleter of unique_ptr would be wrong here.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

XTestKeyboard::XTestKeyboard() {
    m_connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, never null, so the error has to be asked
    // for. The early return leaves m_ready false, and the destructor still disconnects the failed
    // connection, as xcb requires.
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
    fakeKeyClick(keyOf(keysym));
}

// The character code serves as the keysym unchanged, which fits Latin-1. A spare key mapped on the
// way keeps its symbol, so a repeated character finds that key again.
void XTestKeyboard::type(const std::u32string& text) {
    for (const char32_t character : text)
        press(static_cast<std::uint32_t>(character));
}

void XTestKeyboard::typeThroughSpareKeys(const std::u32string& text) {
    // The symbol of a character beyond Latin-1 is its code with this bit.
    constexpr std::uint32_t UnicodeKeysym = 0x1000000;
    for (const char32_t character : text) {
        const auto code = static_cast<std::uint32_t>(character);
        // For example, U+00E9 stays 0xE9, while U+0416 becomes 0x1000416.
        const std::uint32_t keysym = code < 0x100 ? code : UnicodeKeysym | code;
        std::uint8_t spare = 0;
        // Not keyOf, which would map the spare key itself and leave it mapped. With neither a key
        // nor a spare, keycode 0 goes to fakeKeyClick, which drops the character.
        const Key key = existingKeyOf(keysym, &spare);
        if (key.keycode != 0 || spare == 0) {
            fakeKeyClick(key);
            continue;
        }
        mapKey(spare, keysym);
        fakeKeyClick({spare, false});
        // The key is empty again after this, so the next character can find it as its spare; a
        // long text needs no more than one spare key.
        mapKey(spare, 0);
    }
}

void XTestKeyboard::click(int x, int y) {
    if (!m_ready)
        return;
    fakePointer(XCB_MOTION_NOTIFY, 0, x, y);
    fakePointer(XCB_BUTTON_PRESS, PointerButton1);
    fakePointer(XCB_BUTTON_RELEASE, PointerButton1);
    roundTrip();
}

void XTestKeyboard::movePointer(int x, int y) {
    if (!m_ready)
        return;
    fakePointer(XCB_MOTION_NOTIFY, 0, x, y);
    roundTrip();
}

void XTestKeyboard::buttonDown() {
    if (!m_ready)
        return;
    fakePointer(XCB_BUTTON_PRESS, PointerButton1);
    roundTrip();
}

void XTestKeyboard::buttonUp() {
    if (!m_ready)
        return;
    fakePointer(XCB_BUTTON_RELEASE, PointerButton1);
    roundTrip();
}

// Motion goes to a point of the root window; buttons act where the pointer is.
void XTestKeyboard::fakePointer(std::uint8_t type, std::uint8_t detail, int x, int y) {
    const xcb_window_t root = type == XCB_MOTION_NOTIFY
                                  ? xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root
                                  : static_cast<xcb_window_t>(XCB_NONE);
    // Detail 0 makes a motion absolute, counted from the corner of the root window. Coordinates
    // are narrowed to 16 bits, so they must lie within -32768 to 32767.
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, root,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
}

void XTestKeyboard::fakeKeyClick(const Key& key) {
    constexpr std::uint32_t ShiftL = 0xFFE1;
    if (!m_ready || key.keycode == 0)
        return;
    const auto fakeKey = [&](std::uint8_t type, std::uint8_t keycode) {
        xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    };
    // Looked up before the first key event, because finding Shift may itself remap a spare key. If
    // no key can be had for it, shift is 0 and the key goes out unshifted.
    const std::uint8_t shift = key.shifted ? keycodeOf(ShiftL) : 0;
    if (shift != 0)
        fakeKey(XCB_KEY_PRESS, shift);
    fakeKey(XCB_KEY_PRESS, key.keycode);
    fakeKey(XCB_KEY_RELEASE, key.keycode);
    if (shift != 0)
        fakeKey(XCB_KEY_RELEASE, shift);
    roundTrip();
}

// A round trip: the server has taken every request sent before it when its answer comes.
void XTestKeyboard::roundTrip() {
    // Waiting for a reply also flushes the requests xcb has buffered. The answer itself is not
    // used, and free accepts the null of a failed request.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

// Scans the keys in keycode order and stops at the first match. The spare may already be set when
// a later key matches, so callers look at the returned keycode first. *spare must be 0 on entry,
// or no spare is recorded.
XTestKeyboard::Key XTestKeyboard::existingKeyOf(std::uint32_t keysym, std::uint8_t* spare) {
    if (!m_ready)
        return {};
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = owned(
        xcb_get_keyboard_mapping_reply(m_connection,
                                       xcb_get_keyboard_mapping(m_connection, setup->min_keycode,
                                                                static_cast<std::uint8_t>(count)),
                                       nullptr));
    // The loop reads the first two symbols of each row, unshifted and shifted, so a narrower table
    // cannot be used.
    if (!mapping || mapping->keysyms_per_keycode < 2)
        return {};
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int key = 0; key < count; ++key) {
        // The table is flat: with 7 symbols per keycode and a lowest keycode of 8, key 3 has
        // symbols 21 to 27 and keycode 11.
        const xcb_keysym_t* row = symbols + key * perKeycode;
        const auto keycode = static_cast<std::uint8_t>(setup->min_keycode + key);
        if (row[0] == keysym)
            return {keycode, false};
        if (row[1] == keysym)
            return {keycode, true};
        const bool empty =
            std::all_of(row, row + perKeycode, [](xcb_keysym_t s) { return s == 0; });
        if (empty && spare != nullptr && *spare == 0)
            *spare = keycode;
    }
    return {};
}

// The spare key stays mapped, so up finds the same keycode that an earlier down pressed, and the
// symbol uses up one spare key at most.
XTestKeyboard::Key XTestKeyboard::keyOf(std::uint32_t keysym) {
    std::uint8_t spare = 0;
    const Key key = existingKeyOf(keysym, &spare);
    if (key.keycode != 0 || spare == 0)
        return key;
    mapKey(spare, keysym);
    return {spare, false};
}

void XTestKeyboard::mapKey(std::uint8_t keycode, std::uint32_t keysym) {
    // Asks for the key's current row to learn how many symbols the new row must hold.
    const auto mapping = owned(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, keycode, 1), nullptr));
    if (!mapping)
        return;
    // The same symbol on every level of the key, whatever the shift state.
    std::vector<xcb_keysym_t> row(mapping->keysyms_per_keycode, keysym);
    xcb_change_keyboard_mapping(m_connection, 1, keycode, mapping->keysyms_per_keycode, row.data());
    roundTrip();
}

void XTestKeyboard::fake(std::uint8_t type, std::uint32_t keysym) {
    const std::uint8_t keycode = keycodeOf(keysym);
    if (!m_ready || keycode == 0)
        return;
    xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    roundTrip();
}

std::uint8_t XTestKeyboard::keycodeOf(std::uint32_t keysym) {
    if (!m_ready)
        return 0;
    return keyOf(keysym).keycode;
}

std::string XTestKeyboard::focusedWindowTitle() {
    const std::uint32_t window = focusedTitledWindow();
    return window == XCB_NONE ? std::string() : titleOf(window);
}

std::optional<XTestKeyboard::Placement> XTestKeyboard::focusedWindowPlacement() {
    const std::uint32_t window = focusedTitledWindow();
    if (window == XCB_NONE)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // The window's own origin is translated to the root, because the position in its geometry
    // counts from its parent. Either reply is null if the window has gone meanwhile.
    const auto place = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, root, 0, 0), nullptr));
    const auto geometry = owned(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    if (!place || !geometry)
        return std::nullopt;
    return Placement{place->dst_x, place->dst_y, geometry->width, geometry->height};
}

// Focus often sits on an untitled child window, so the search climbs from parent to parent until a
// window has a title. Reaching the root, or losing a window on the way, gives XCB_NONE.
std::uint32_t XTestKeyboard::focusedTitledWindow() {
    if (!m_ready)
        return XCB_NONE;
    const auto focus =
        owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!focus)
        return XCB_NONE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_window_t window = focus->focus;
    // None and PointerRoot name no window.
    while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root) {
        if (!titleOf(window).empty())
            return window;
        const auto tree = owned(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return XCB_NONE;
        window = tree->parent;
    }
    return XCB_NONE;
}

std::string XTestKeyboard::titleOf(std::uint32_t window) {
    // The length counts 32-bit units, so 1024 reads at most 4096 bytes of title. A window without
    // the property yields a value of length 0 and so an empty title.
    const auto property =
        owned(xcb_get_property_reply(m_connection,
                                     xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME,
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                     nullptr));
    if (!property)
        return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(property.get()));
    // The property value has no terminating zero, so the length must be passed.
    return std::string(text,
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}
