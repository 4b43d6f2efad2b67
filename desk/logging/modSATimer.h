#pragma once

// The module behind clsSATimer: the system's window-less timers (SetTimer and
// KillTimer with a callback, here on the desk clock, DeskClock.h) and the
// TimerRegistry, which holds every running timer object under the decimal text
// of its id. The registry exists only while at least one timer runs.
//
// Thread: the GUI thread.

#include <cstdint>
#include <memory>

class clsSATimer;

// Starts a repeating system timer for the object and registers it; the object's
// ID becomes the system's id (it stays 0 when the system refuses).
void CreateSATimer(const std::shared_ptr<clsSATimer>& timer, std::int32_t interval);

// Unregisters the object, stops its system timer and sets its ID to 0.
void DestroySATimer(clsSATimer& timer);

// The system timer's callback: raises Timer on the registered object; a tick
// whose id is not registered raises nothing.
void SATimer_Occurred(std::int32_t timerId);

// What the registry holds now (for tests): whether it exists, and its entries.
bool TimerRegistryExists();
int TimerRegistryCount();
