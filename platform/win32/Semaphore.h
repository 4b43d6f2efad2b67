#pragma once

// A counting semaphore with a maximum count: signalled while its count is above
// zero; each wait that succeeds takes one.

#include "platform/win32/WaitableObject.h"

namespace win32 {

class Semaphore final : public WaitableObject {
public:
    // Throws std::invalid_argument unless 0 <= initialCount <= maximumCount and
    // maximumCount > 0 (where Windows would create no semaphore).
    Semaphore(LONG initialCount, LONG maximumCount);

    // Adds releaseCount. Fails (returns false, count unchanged) when that would
    // pass the maximum or releaseCount is not positive. *previousCount gets the
    // count before the call, whether it succeeds or not.
    bool release(LONG releaseCount = 1, LONG* previousCount = nullptr);
    LONG count() const;

private:
    bool isSignaledLocked() const override;
    void takeLocked() override;

    const LONG m_maximum;
    LONG m_count;
};

} // namespace win32
