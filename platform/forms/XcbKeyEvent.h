#pragma once

// The key press or release in an event the toolkit reads from the X server,
// as a native event filter sees it; null for every other event. Key releases
// have the press's layout. Thread: the GUI thread.

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdint>

namespace forms {

inline const xcb_key_press_event_t* xcbKeyEvent(const QByteArray& eventType, void* message)
{
    if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent.
    const std::uint8_t type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return nullptr;
    return static_cast<const xcb_key_press_event_t*>(message);
}

} // namespace forms
