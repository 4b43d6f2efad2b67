#include "platform/forms/WindowFrameHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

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
    // Some window managers (openbox) keep the close button of every title bar
    // whatever the hints say: a window that must offer none goes without one.
    if (design.titleBar && design.closeButton)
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
    xcb_flush(connection);
}

} // namespace forms
