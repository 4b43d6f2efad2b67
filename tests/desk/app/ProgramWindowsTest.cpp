// The desk program's windows under a real window manager (openbox on Xvfb),
// against hubsim, worked through the X server as a screener works them: the
// notices keep their caption and refuse a close box, fixed dialogs offer no
// minimise or maximise, Choose Server takes the password first and Enter
// connects, modeless dialogs stay above the main window and open over it,
// Escape closes them, and Reset Size from a maximised window keeps its place.
// Skipped without an X server and a window manager.

#include "tests/desk/fixture/DeskProgram.h"
#include "tests/desk/fixture/DeskTest.h"
#include "tests/desk/lineboard/XTestKeyboard.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto ProgramTitle = "Callwright 3.5";
constexpr auto NotAttachedTitle = "Callwright 3.5  -  Not Attached To A Show";
constexpr auto AttachedTitle = "Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent";
// The connecting notice's width in pixels (4800 twips); the waiting notice,
// captioned alike, is wider.
constexpr int ConnectingNoticeWidth = 4800 / 15;

constexpr std::uint32_t KeyEscape = 0xFF1B;
constexpr std::uint32_t KeyUp = 0xFF52;
constexpr std::uint32_t KeyF5 = 0xFFC2;
constexpr std::uint32_t KeyAlt = 0xFFE9;
constexpr std::uint32_t KeyO = 0x6F;

template <typename Reply> using OwnedReply = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> OwnedReply<Reply> ownedReply(Reply* reply) {
    return OwnedReply<Reply>(reply, &std::free);
}

// The managed windows as the window manager publishes them, and the pointer.
class ManagedWindows {
public:
    ManagedWindows()
        : m_connection(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~ManagedWindows() { xcb_disconnect(m_connection); }
    ManagedWindows(const ManagedWindows&) = delete;
    ManagedWindows& operator=(const ManagedWindows&) = delete;

    // The managed window titled so, or none.
    xcb_window_t named(const std::string& title) {
        for (const std::uint32_t window : values(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
            if (titleOf(window) == title)
                return window;
        }
        return XCB_NONE;
    }
    // The window that has the keyboard, as the window manager says.
    xcb_window_t active() {
        const std::vector<std::uint32_t> window =
            values(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return window.empty() ? XCB_NONE : window.front();
    }
    std::string title(xcb_window_t window) { return titleOf(window); }
    bool isShown(xcb_window_t window) {
        const auto attributes = ownedReply(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    // Bottom to top.
    std::vector<std::uint32_t> stacking() {
        return values(m_root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    }
    std::set<std::string> allowedActions(xcb_window_t window) {
        std::set<std::string> names;
        for (const std::uint32_t action : values(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM)) {
            const auto reply = ownedReply(xcb_get_atom_name_reply(
                m_connection, xcb_get_atom_name(m_connection, action), nullptr));
            if (reply)
                names.emplace(xcb_get_atom_name_name(reply.get()),
                              static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
        }
        return names;
    }
    // Left, right, top, bottom; empty until the window manager framed it.
    std::vector<std::uint32_t> frameExtents(xcb_window_t window) {
        return values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    }
    std::uint32_t transientFor(xcb_window_t window) {
        const std::vector<std::uint32_t> owner = values(window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
        return owner.empty() ? XCB_NONE : owner.front();
    }
    bool isMaximized(xcb_window_t window) {
        const std::vector<std::uint32_t> states = values(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
        return std::find(states.begin(), states.end(), atom("_NET_WM_STATE_MAXIMIZED_HORZ")) !=
               states.end();
    }
    int clientWidth(xcb_window_t window) {
        const auto size = ownedReply(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        return size ? size->width : 0;
    }
    // The window's place and size on the screen, its frame included.
    std::array<int, 4> frame(xcb_window_t window) {
        const std::vector<std::uint32_t> extents = frameExtents(window);
        const auto place = ownedReply(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
        const auto size = ownedReply(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        if (!place || !size || extents.size() != 4)
            return {};
        const auto e = [&](std::size_t i) { return static_cast<int>(extents[i]); };
        return {place->dst_x - e(0), place->dst_y - e(2), size->width + e(0) + e(1),
                size->height + e(2) + e(3)};
    }

    // What a close box does: the window manager asks the window to close.
    // Sent on this connection, it reaches the program before any key this
    // test sends after it.
    void askToClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }
    // As the maximise button does.
    void maximize(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_WM_STATE");
        message.data.data32[0] = 1; // add
        message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        message.data.data32[3] = 1; // from an application
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }
    // As a drag of the frame's corner does: the client area made this size.
    void resize(xcb_window_t window, int width, int height) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_MOVERESIZE_WINDOW");
        // Width and height given, from a pager (the user's own request).
        message.data.data32[0] = (1u << 10) | (1u << 11) | (2u << 12);
        message.data.data32[3] = static_cast<std::uint32_t>(width);
        message.data.data32[4] = static_cast<std::uint32_t>(height);
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }
    // The screen's size in pixels.
    std::array<int, 2> screen() {
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        return {root->width_in_pixels, root->height_in_pixels};
    }
    // A left click at a point of the screen, through the server's XTEST.
    void click(int x, int y) {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    std::vector<std::uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type) {
        const auto reply = ownedReply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), type, 0, 1024),
            nullptr));
        if (!reply || reply->format != 32)
            return {};
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {data, data + xcb_get_property_value_length(reply.get()) / 4};
    }
    std::string titleOf(xcb_window_t window) {
        const auto reply = ownedReply(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0,
                             256),
            nullptr));
        if (!reply)
            return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
    xcb_atom_t atom(const std::string& name) {
        const auto reply = ownedReply(xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr));
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
};

class ProgramWindowsTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb") ||
            qEnvironmentVariableIsEmpty("CALLWRIGHT_WINDOW_MANAGER"))
            GTEST_SKIP() << "needs a window manager on X11";
        ASSERT_TRUE(keyboard.isReady()) << "the X server offers no XTEST";
        startServer();
    }
    void TearDown() override {
        if (program)
            program->stop();
        program.reset();
        DeskTest::TearDown();
    }

    void storeSession(const char* password, const char* show) {
        storeRememberedSession(QString::fromUtf8(show), QStringLiteral("HOST1"), QStringLiteral("Booth"), QString::fromUtf8(password));
    }

    bool focusedWindowIs(const std::string& title) {
        return pumpUntil([&] { return keyboard.focusedWindowTitle() == title; }, 60s);
    }
    // The active window titled so, once the window manager framed it.
    xcb_window_t framedWindow(const std::string& title) {
        xcb_window_t window = XCB_NONE;
        pumpUntil(
            [&] {
                window = windows.active();
                // A window that is going away may still be the active one.
                if (windows.title(window) != title || !windows.isShown(window))
                    window = XCB_NONE;
                return window != XCB_NONE && windows.frameExtents(window).size() == 4 &&
                       windows.allowedActions(window).contains("_NET_WM_ACTION_MOVE");
            },
            20s);
        return window;
    }
    void press(std::uint32_t keysym) {
        keyboard.down(keysym);
        keyboard.up(keysym);
    }
    // An item of the Options menu, counted from its end (the menu wraps).
    void chooseOptionsItemFromTheEnd(int fromEnd) {
        keyboard.down(KeyAlt);
        press(KeyO);
        keyboard.up(KeyAlt);
        for (int i = 0; i < fromEnd; ++i)
            press(KeyUp);
        press(keysym::Return);
    }
    // A dialog that offers neither minimise nor maximise, but a title bar.
    void expectFixedFrame(xcb_window_t window) {
        const std::set<std::string> actions = windows.allowedActions(window);
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MINIMIZE"));
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"));
        const std::vector<std::uint32_t> extents = windows.frameExtents(window);
        ASSERT_EQ(extents.size(), 4u);
        EXPECT_GT(extents[2], extents[3]) << "no title bar";
    }

    // The program on the stored session; stopped when the test ends.
    void startProgram(const char* password, const char* show) {
        storeSession(password, show);
        program.emplace(SCORA_EN_PROGRAM);
    }
    // The window's frame once it stays where it is for a run of looks.
    std::array<int, 4> settledFrame(xcb_window_t window) {
        std::array<int, 4> before = windows.frame(window);
        int unchanged = 0;
        pumpUntil(
            [&] {
                const std::array<int, 4> now = windows.frame(window);
                unchanged = now == before ? unchanged + 1 : 0;
                before = now;
                return unchanged >= 50;
            },
            20s);
        return before;
    }
    void resetSize() {
        keyboard.down(keysym::Control);
        press(KeyF5);
        keyboard.up(keysym::Control);
    }
    // The heartbeat gives the host up and the desk finds its show again.
    void reconnect(xcb_window_t desk) {
        serverCommand("host-down HOST1");
        ASSERT_TRUE(pumpUntil([&] { return windows.title(desk) != AttachedTitle; }, 60s));
        serverCommand("host-up HOST1");
        ASSERT_TRUE(pumpUntil([&] { return windows.title(desk) == AttachedTitle; }, 60s))
            << windows.title(desk);
    }
    // The desk attached to Morning Talk, its window once framed.
    xcb_window_t startAttachedDesk() {
        startProgram("apw", "Morning Talk");
        EXPECT_TRUE(focusedWindowIs(AttachedTitle)) << keyboard.focusedWindowTitle();
        return framedWindow(AttachedTitle);
    }

    XTestKeyboard keyboard;
    ManagedWindows windows;
    std::optional<desk_testing::DeskProgram> program;
};

TEST_F(ProgramWindowsTest, theWaitingNoticeKeepsItsCaptionRefusesTheCloseBoxAndEscapeCancels) {
    // Evening is not running: the road waits for it.
    startProgram("apw", "Evening");
    // The connecting notice (captioned alike) has given way to the waiting
    // notice; a server that has seen the login says nothing of which is up.
    ASSERT_TRUE(pumpUntil(
        [&] {
            const xcb_window_t active = windows.active();
            return windows.title(active) == ProgramTitle && windows.isShown(active) &&
                   windows.clientWidth(active) > ConnectingNoticeWidth;
        },
        60s));
    ASSERT_TRUE(focusedWindowIs(ProgramTitle)) << keyboard.focusedWindowTitle();
    const xcb_window_t notice = framedWindow(ProgramTitle);
    ASSERT_NE(notice, static_cast<xcb_window_t>(XCB_NONE));
    expectFixedFrame(notice);

    // The close box is refused: the Escape after it still reaches the notice's
    // Cancel, which ends the wait and shows the desk not attached. Had the
    // close been taken, the road would go on waiting without its notice.
    windows.askToClose(notice);
    press(KeyEscape);
    EXPECT_TRUE(focusedWindowIs(NotAttachedTitle)) << keyboard.focusedWindowTitle();
}

TEST_F(ProgramWindowsTest, chooseServerAtStartTakesThePasswordFirstAndEnterConnects) {
    startProgram("", "Morning Talk");
    ASSERT_TRUE(focusedWindowIs(ProgramTitle)) << keyboard.focusedWindowTitle();
    expectFixedFrame(framedWindow(ProgramTitle));
    keyboard.type(U"apw");
    press(keysym::Return);
    EXPECT_TRUE(focusedWindowIs(AttachedTitle)) << keyboard.focusedWindowTitle();
}

TEST_F(ProgramWindowsTest, modelessDialogsOpenOverTheDeskStayAboveItAndCloseWithEscape) {
    const xcb_window_t desk = startAttachedDesk();
    ASSERT_NE(desk, static_cast<xcb_window_t>(XCB_NONE));
    const std::array<int, 4> deskFrame = windows.frame(desk);

    // Options > Visible Lines, the third item from the end.
    chooseOptionsItemFromTheEnd(3);
    ASSERT_TRUE(focusedWindowIs("Visible Lines")) << keyboard.focusedWindowTitle();
    const xcb_window_t visibleLines = framedWindow("Visible Lines");
    expectFixedFrame(visibleLines);
    EXPECT_EQ(windows.transientFor(visibleLines), desk);
    const std::array<int, 4> dialogFrame = windows.frame(visibleLines);
    const int offsetX = (dialogFrame[0] + dialogFrame[2] / 2) - (deskFrame[0] + deskFrame[2] / 2);
    const int offsetY = (dialogFrame[1] + dialogFrame[3] / 2) - (deskFrame[1] + deskFrame[3] / 2);
    EXPECT_LT(std::abs(offsetX) + std::abs(offsetY), 40)
        << "the dialog at " << dialogFrame[0] << "," << dialogFrame[1] << ", the desk at "
        << deskFrame[0] << "," << deskFrame[1];
    press(KeyEscape);
    EXPECT_TRUE(pumpUntil([&] { return windows.named("Visible Lines") == XCB_NONE; }, 20s));

    // Options > Configure Heartbeat, the seventh from the end; then a click
    // on the desk's grid: the desk takes the keyboard, the dialog stays above.
    ASSERT_TRUE(focusedWindowIs(AttachedTitle));
    chooseOptionsItemFromTheEnd(7);
    ASSERT_TRUE(focusedWindowIs("Configure Heartbeat")) << keyboard.focusedWindowTitle();
    const xcb_window_t heartbeat = framedWindow("Configure Heartbeat");
    expectFixedFrame(heartbeat);
    const std::array<int, 4> heartbeatFrame = windows.frame(heartbeat);
    // Left of the dialog, a third down the desk: the caller grid.
    windows.click(std::max(deskFrame[0] + 20, heartbeatFrame[0] - 30), deskFrame[1] + deskFrame[3] / 3);
    EXPECT_TRUE(focusedWindowIs(AttachedTitle)) << keyboard.focusedWindowTitle();
    const auto above = [&] {
        const std::vector<std::uint32_t> stack = windows.stacking();
        const auto at = [&](xcb_window_t w) { return std::find(stack.begin(), stack.end(), w); };
        return at(desk) != stack.end() && at(heartbeat) != stack.end() && at(heartbeat) > at(desk);
    };
    EXPECT_TRUE(pumpUntil(above, 5s)) << "the dialog went behind the desk";
}

TEST_F(ProgramWindowsTest, resetSizeFromAMaximisedWindowKeepsItsPlace) {
    const xcb_window_t desk = startAttachedDesk();
    ASSERT_NE(desk, static_cast<xcb_window_t>(XCB_NONE));
    // The attached desk restores its stored place and size.
    const std::array<int, 4> before = settledFrame(desk);
    ASSERT_GT(before[0] + before[1], 0) << "the desk stands in the corner already";

    ASSERT_TRUE(pumpUntil(
        [&] {
            if (!windows.isMaximized(desk))
                windows.maximize(desk);
            return windows.isMaximized(desk) && windows.frame(desk)[1] == 0;
        },
        20s));
    resetSize();
    EXPECT_TRUE(pumpUntil(
        [&] {
            const std::array<int, 4> now = windows.frame(desk);
            return !windows.isMaximized(desk) && now[0] == before[0] && now[1] == before[1];
        },
        20s))
        << "now at " << windows.frame(desk)[0] << "," << windows.frame(desk)[1] << ", was at "
        << before[0] << "," << before[1];
}

// The window's size after Reset Size and a reconnect: the suite runs at
// 1024 x 768, and these two cases again at 800 x 600.

// A first start on a fresh home, then Reset Size, a 24-line show, a reconnect
// to it and the way back to the 12 lines: the window keeps the first start's
// size, and the end stores that size and the first start's grid.
TEST_F(ProgramWindowsTest, resetSizeAndAReconnectKeepTheFirstStartsSize) {
    storeNumber(QStringLiteral("HeartBeatInterval"), 500);
    const xcb_window_t desk = startAttachedDesk();
    ASSERT_NE(desk, static_cast<xcb_window_t>(XCB_NONE));
    const std::array<int, 4> first = settledFrame(desk);
    const auto size = [](const std::array<int, 4>& frame) {
        return std::to_string(frame[2]) + " x " + std::to_string(frame[3]);
    };

    resetSize();
    EXPECT_EQ(size(settledFrame(desk)), size(first)) << "after Reset Size";

    serverCommand("send all 3 SSN_=i:0 NLIN=i:24 NHYB=i:2");
    reconnect(desk);
    EXPECT_EQ(size(settledFrame(desk)), size(first)) << "back on 12 lines after the reconnect";
    resetSize();
    EXPECT_EQ(size(settledFrame(desk)), size(first)) << "after Reset Size on 12 lines again";

    // The end saves, closes the link and has its exit checked by the
    // sanitizers: a loaded machine takes its time.
    ASSERT_TRUE(program->terminate(60s)) << program->describeEnd();
    // Twelve rows and the header, as the first start gave them: the 1024 x 768
    // profile's rows are 35 pixels high, the 800 x 600 one's 26.
    const int rowPixels = windows.screen()[1] >= 768 ? 35 : 26;
    EXPECT_EQ(storedNumber(QStringLiteral("Grid Height")), 12 * rowPixels + 20);
}

// The window as the screener made it during the run: a reconnect to a
// 24-line show and the way back to the 12 lines keep its size, whatever
// place and size the store holds from an earlier run.
TEST_F(ProgramWindowsTest, aReconnectKeepsTheSizeTheScreenerGaveTheWindow) {
    storeNumber(QStringLiteral("HeartBeatInterval"), 500);
    storeText(QStringLiteral("Position"), QStringLiteral("300,300,8000,12300"));
    const xcb_window_t desk = startAttachedDesk();
    ASSERT_NE(desk, static_cast<xcb_window_t>(XCB_NONE));
    const std::array<int, 4> stored = settledFrame(desk);
    const std::vector<std::uint32_t> extents = windows.frameExtents(desk);
    ASSERT_EQ(extents.size(), 4u);
    // Somewhat smaller than the stored size, as far as the screen allows.
    const int width = stored[2] - static_cast<int>(extents[0] + extents[1]) - 10;
    const int height = stored[3] - static_cast<int>(extents[2] + extents[3]) + 30;
    windows.resize(desk, width, height);
    ASSERT_TRUE(pumpUntil([&] { return windows.frame(desk) != stored; }, 20s));
    const std::array<int, 4> made = settledFrame(desk);

    serverCommand("send all 3 SSN_=i:0 NLIN=i:24 NHYB=i:2");
    reconnect(desk);
    const std::array<int, 4> after = settledFrame(desk);
    EXPECT_EQ(after[2], made[2]);
    EXPECT_EQ(after[3], made[3]);
}

} // namespace
