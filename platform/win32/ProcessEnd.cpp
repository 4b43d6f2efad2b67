#include "platform/win32/ProcessEnd.h"

namespace win32 {

Event& processEndRequested() {
    // Never destroyed: a thread may still wait on it while the process ends.
    static Event* const requested = new Event(Event::Reset::Manual, Event::InitialState::Clear);
    return *requested;
}

} // namespace win32
