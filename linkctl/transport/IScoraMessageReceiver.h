#pragma once

// The sink of the frame reader: it receives the payload of every complete frame.

#include "platform/win32/WinTypes.h"

namespace linkctl {

class IScoraMessageReceiver {
public:
    // The payload is valid only during the call. Returns true to go on reading,
    // false when the payload was not acceptable.
    virtual bool OnFrame(const BYTE* payload, DWORD length) = 0;

protected:
    ~IScoraMessageReceiver() = default;
};

} // namespace linkctl
