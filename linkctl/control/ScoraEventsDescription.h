#pragma once

// The type description of _IScoraEvents, the control's source interface: what a
// client's event sink (com::EventSink) converts the events' arguments by. It
// stands where a type library would, and depends on nothing of the control.

#include "platform/com/InterfaceDescription.h"

namespace linkctl {

const com::InterfaceDescription& scoraEventsDescription();

} // namespace linkctl
