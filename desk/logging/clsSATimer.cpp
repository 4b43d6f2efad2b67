#include "desk/logging/clsSATimer.h"

#include "desk/logging/modSATimer.h"

#include <algorithm>

namespace {
constexpr std::int32_t MaximumInterval = 2'000'000'000;
}

std::shared_ptr<clsSATimer> clsSATimer::create() {
    return std::shared_ptr<clsSATimer>(new clsSATimer);
}

clsSATimer::~clsSATimer() {
    // Only reached once the registry no longer holds this object, so only the
    // system timer is left to stop.
    if (m_id > 0)
        DestroySATimer(*this);
}

void clsSATimer::setInterval(std::int32_t milliseconds) {
    m_interval = std::min(milliseconds, MaximumInterval);
}

void clsSATimer::setEnabled(bool enabled) {
    if (enabled && m_id <= 0)
        CreateSATimer(shared_from_this(), m_interval);
    else if (!enabled && m_id > 0)
        DestroySATimer(*this);
}

void clsSATimer::RaiseTimerEvent() {
    if (Timer)
        Timer();
}
