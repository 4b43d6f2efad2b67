#pragma once

// Keys for a window of the test program, sent through the X server from a
// connection of its own (marked as sent by a client, which the toolkit reads
// as typed keys): the program reads them the next time it handles its
// events, as it reads what is typed while that window has the keyboard.
// Elsewhere (offscreen, no X server) there is no connection.
//
// Thread: any one thread. Every call waits for the server's answer, so the
// keys have been delivered to the program's connection when it returns.

#include <cstdint>
#include <string>

struct xcb_connection_t;

class ServerKeys {
public:
    ServerKeys();
    ~ServerKeys();
    ServerKeys(const ServerKeys&) = delete;
    ServerKeys& operator=(const ServerKeys&) = delete;

    bool isConnected() const { return m_connection != nullptr; }
    // A press and a release of each lower-case letter or digit, to the
    // window of that id.
    void type(std::uint32_t window, const std::string& text);
    // A press and a release of Return.
    void pressReturn(std::uint32_t window);

private:
    void press(std::uint32_t window, std::uint8_t keycode);
    std::uint8_t keycodeOf(std::uint32_t keysym);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    // The server's time is not asked: the keys carry times of their own, far
    // enough apart that a release and the next press are never read as a repeat.
    std::uint32_t m_time = 1000;
};
