#include "platform/forms/WindowFrameHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace forms {

namespace {

// The Motif hints: which fields count, the functions offered, the decorations drawn.
constexpr std::uint32_t HintFunctions = 1 << 0;
constexpr std::uint32_t HintDecorations = 1 << 1;

constexpr std::uint32_t FunctionResize = 1 << 1;
constexpr std::uint32_t FunctionMove = 1 << 2;
constexpr std::uint32_t FunctionMinimize = 1 << 3;
constexpr std::uint32_t FunctionMaximize = 1 << 4;
constexpr std::uint32_t FunctionClose = 1 << 5;

constexpr std::uint32_t DecorBorder = 1 << 1;
constexpr std::uint32_t DecorResizeHandle = 1 << 2;
constexpr std::uint32_t DecorTitle = 1 << 3;
constexpr std::uint32_t DecorMenu = 1 << 4;
constexpr std::uint32_t DecorMinimize = 1 << 5;
constexpr std::uint32_t DecorMaximize = 1 << 6;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name, std::uint16_t length)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::array<std::uint32_t, 5> motifHints(const FrameDesign& design)
{
    std::uint32_t functions = FunctionMove;
    std::uint32_t decorations = 0;
    if (design.border)
        decorations |= DecorBorder;
    if (design.sizable) {
        functions |= FunctionResize;
        decorations |= DecorResizeHandle;
    }
    if (design.titleBar)
        decorations |= DecorTitle;
    if (design.systemMenu)
        decorations |= DecorMenu;
    if (design.minimizeButton) {
        functions |= FunctionMinimize;
        decorations |= DecorMinimize;
    }
    if (design.maximizeButton) {
        functions |= FunctionMaximize;
        decorations |= DecorMaximize;
    }
    if (design.closeButton)
        functions |= FunctionClose;
    return {HintFunctions | HintDecorations, functions, decorations, 0, 0};
}

// The window types the window manager reads, first the one it knows first.
std::vector<xcb_atom_t> windowTypes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
}

// The name the running window manager gives itself (_NET_WM_NAME of the
// window that _NET_SUPPORTING_WM_CHECK names on the root); empty when none
// says.
std::string windowManagerName(xcb_connection_t* connection)
{
    static constexpr char CheckName[] = "_NET_SUPPORTING_WM_CHECK";
    static constexpr char NameName[] = "_NET_WM_NAME";
    static constexpr char Utf8Name[] = "UTF8_STRING";
    const xcb_atom_t check = atomNamed(connection, CheckName, sizeof CheckName - 1);
    const xcb_atom_t name = atomNamed(connection, NameName, sizeof NameName - 1);
    const xcb_atom_t utf8 = atomNamed(connection, Utf8Name, sizeof Utf8Name - 1);
    if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return {};
    const auto windowIn = [&](xcb_window_t holder) {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, holder, check, XCB_ATOM_WINDOW, 0, 1),
                                   nullptr),
            &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
            return static_cast<xcb_window_t>(XCB_WINDOW_NONE);
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t child = windowIn(root);
    // A window manager that ended leaves its mark on the root: its own window
    // is gone then, or no longer names itself.
    if (child == XCB_WINDOW_NONE || windowIn(child) != child)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, child, name, utf8, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 8)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// openbox keeps the minimise and maximise buttons of a normal window's or a
// dialog's title bar whatever the Motif hints say, and leaves them off a
// toolbar's. Other window managers read the toolbar type otherwise (some
// give such a window no title, no focus or no place above its owner), so the
// mark is for openbox alone.
bool keepsTitleButtons(xcb_connection_t* connection)
{
    return windowManagerName(connection) == "Openbox";
}

// A window that offers neither minimise nor maximise is announced as a
// toolbar first where the window manager needs it. The toolkit reads the
// types back when it sets its own, so the mark is taken off again when the
// design offers a button.
void announceButtonlessTitleBar(xcb_connection_t* connection, xcb_window_t window,
                                const FrameDesign& design)
{
    static constexpr char TypeName[] = "_NET_WM_WINDOW_TYPE";
    static constexpr char ToolbarName[] = "_NET_WM_WINDOW_TYPE_TOOLBAR";
    static constexpr char NormalName[] = "_NET_WM_WINDOW_TYPE_NORMAL";
    const xcb_atom_t type = atomNamed(connection, TypeName, sizeof TypeName - 1);
    const xcb_atom_t toolbar = atomNamed(connection, ToolbarName, sizeof ToolbarName - 1);
    if (type == XCB_ATOM_NONE || toolbar == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> types = windowTypes(connection, window, type);
    std::erase(types, toolbar);
    const bool buttonless = design.border && design.titleBar && !design.sizable &&
                            !design.minimizeButton && !design.maximizeButton &&
                            keepsTitleButtons(connection);
    if (buttonless) {
        types.insert(types.begin(), toolbar);
        if (types.size() == 1)
            types.push_back(atomNamed(connection, NormalName, sizeof NormalName - 1));
    }
    if (types.empty()) {
        xcb_delete_property(connection, window, type);
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, type, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(types.size()), types.data());
}

} // namespace

void applyFrameDesign(QWidget& window, const FrameDesign& design)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return;
    const auto native = static_cast<xcb_window_t>(window.winId());
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    const xcb_atom_t atom = atomNamed(connection, Name, sizeof Name - 1);
    if (atom == XCB_ATOM_NONE)
        return;
    const std::array<std::uint32_t, 5> hints = motifHints(design);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    announceButtonlessTitleBar(connection, native, design);
    xcb_flush(connection);
}

} // namespace forms
