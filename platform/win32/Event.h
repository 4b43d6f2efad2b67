#pragma once

// An event object: a manual-reset event stays signalled until reset and
// releases every waiter; an auto-reset event releases one waiter and resets.

#include "platform/win32/WaitableObject.h"

namespace win32 {

class Event final : public WaitableObject {
public:
    enum class Reset { Manual, Auto };
    enum class InitialState { Clear, Set };

    Event(Reset reset, InitialState initial);

    void set();
    void reset();
    bool isSet() const;

private:
    bool isSignaledLocked() const override;
    void takeLocked() override;

    const Reset m_reset;
    bool m_signalled;
};

} // namespace win32
