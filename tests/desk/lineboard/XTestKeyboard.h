#pragma once

// A keyboard of the X server the tests run on, driven through its XTEST
// extension: keys go down and up as if a person pressed them, to whichever
// window has the keyboard focus, through the window system and not through
// Qt. Also tells which window has the focus, by its title.
//
// Thread: any one thread. Every call waits for the server's answer, so a key
// has been delivered to the focused window's client when the call returns.

#include <cstdint>
#include <optional>
#include <string>

struct xcb_connection_t;

// The X key symbols the tests press; a Latin-1 character is its own symbol.
namespace keysym {
constexpr std::uint32_t F3 = 0xFFC0;
constexpr std::uint32_t Control = 0xFFE3;
constexpr std::uint32_t Shift = 0xFFE1;
constexpr std::uint32_t Home = 0xFF50;
constexpr std::uint32_t End = 0xFF57;
constexpr std::uint32_t Return = 0xFF0D;
constexpr std::uint32_t DeadAcute = 0xFE51;
constexpr std::uint32_t Alt = 0xFFE9;
constexpr std::uint32_t Tab = 0xFF09;
constexpr std::uint32_t Up = 0xFF52;
constexpr std::uint32_t Down = 0xFF54;
constexpr std::uint32_t Right = 0xFF53;
constexpr std::uint32_t F2 = 0xFFBF;
constexpr std::uint32_t F4 = 0xFFC1;
} // namespace keysym

class XTestKeyboard {
public:
    // Connects to the display named by DISPLAY.
    XTestKeyboard();
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    // A display is there and it offers XTEST.
    bool isReady() const { return m_ready; }

    // Keys by their X key symbols (XK_F3 = 0xFFC0, XK_Control_L = 0xFFE3, "p" = 0x70),
    // the key that makes the symbol unshifted, or a spare key given it.
    void down(std::uint32_t keysym);
    void up(std::uint32_t keysym);
    // A key down and up, with Shift held where the symbol is the key's
    // shifted one. A symbol that no key makes is given to a spare key first,
    // as national keyboards have keys for their letters.
    void press(std::uint32_t keysym);
    // Each character pressed as the key of its symbol (Latin-1 characters are
    // their own symbols).
    void type(const std::u32string& text);
    // Each character as remote-desktop clients and on-screen keyboards send
    // it: the key of its symbol, or for a symbol that no key makes, a spare
    // key given the symbol, pressed, and given back its empty map at once.
    void typeThroughSpareKeys(const std::u32string& text);

    // The pointer moved to a point of the screen, and the left button
    // pressed and let go there.
    void click(int x, int y);
    // The pointer moved to a point of the screen, buttons down or not.
    void movePointer(int x, int y);
    // The left button pressed where the pointer is, and let go.
    void buttonDown();
    void buttonUp();

    // The title of the window that has the keyboard focus, or of the nearest
    // window above it that has one; empty when no window has it.
    std::string focusedWindowTitle();
    // Where that titled window stands on the screen, and its size.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    std::optional<Placement> focusedWindowPlacement();

private:
    struct Key {
        std::uint8_t keycode = 0;
        bool shifted = false;
    };
    // The key that makes the symbol; a keycode of 0 when none does. spare
    // gets the first key that makes no symbol at all, 0 when none is free.
    Key existingKeyOf(std::uint32_t keysym, std::uint8_t* spare = nullptr);
    Key keyOf(std::uint32_t keysym);
    std::uint8_t keycodeOf(std::uint32_t keysym);
    // Gives the key the symbol on every level; 0 leaves it making none.
    void mapKey(std::uint8_t keycode, std::uint32_t keysym);
    void fakeKeyClick(const Key& key);
    std::uint32_t focusedTitledWindow();
    void roundTrip();
    void fakePointer(std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0);
    void fake(std::uint8_t type, std::uint32_t keysym);
    std::string titleOf(std::uint32_t window);

    xcb_connection_t* m_connection = nullptr;
    bool m_ready = false;
};
