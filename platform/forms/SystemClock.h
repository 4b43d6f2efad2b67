#pragma once

// The real clock: Qt's timers and the system's clocks.

#include "platform/forms/DeskClock.h"

namespace forms {

class SystemClock final : public DeskClock {
public:
    QDateTime now() const override;
    std::uint32_t tickCount() const override;
    std::unique_ptr<ClockTimer> createTimer(std::function<void()> tick) override;
};

} // namespace forms
