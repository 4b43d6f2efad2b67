/*
 * Holds the process-wide clock, a SystemClock from the first use on. Replacing it hands the old
 * one to the caller, who can install it again later.
 */
#include "platform/forms/DeskClock.h"

#include "platform/forms/SystemClock.h"

#include <utility>

namespace forms {

namespace {

std::shared_ptr<DeskClock>& installedClock()
{
    static std::shared_ptr<DeskClock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

DeskClock& deskClock()
{
    return *installedClock();
}

std::shared_ptr<DeskClock> setDeskClock(std::shared_ptr<DeskClock> clock)
{
    if (!clock)
        clock = std::make_shared<SystemClock>();
    return std::exchange(installedClock(), std::move(clock));
}

} // namespace forms
