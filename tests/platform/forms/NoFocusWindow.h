#pragma once

// A window of another program, as an on-screen keyboard makes one: it takes
// no keyboard focus (WM_HINTS input False), so the window manager leaves the
// focus where it was when it is clicked, and every press on it goes to it
// and not to the program typed into. Made on a connection of its own to the
// X server named by DISPLAY, which the server tells from the test program's.
// Elsewhere (offscreen, no X server) there is none.
//
// Thread: any one thread.

#include <QPoint>

#include <cstdint>

struct xcb_connection_t;

class NoFocusWindow {
public:
    // Shown at the place given on the screen, and mapped once the call returns.
    NoFocusWindow(QPoint topLeft, int width, int height);
    ~NoFocusWindow();
    NoFocusWindow(const NoFocusWindow&) = delete;
    NoFocusWindow& operator=(const NoFocusWindow&) = delete;

    bool isShown() const { return m_window != 0; }
    // Mapped on the screen: a window manager maps it when it has framed it.
    bool isViewable();
    // The middle of the window, on the screen, where it is now.
    QPoint center();
    // Moves the pointer there; done once the call returns.
    void movePointerOver();

private:
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_window = 0;
    int m_width = 0;
    int m_height = 0;
};
