#include "platform/forms/PointerPlace.h"

namespace forms {

// Built without X11: nothing tells where the pointer is.
PointerPlace pointerPlace()
{
    return {};
}

PointerPlace pointerPlaceOfKey(unsigned long long, unsigned)
{
    return {};
}

PointerPlace pointerPlaceAt(QPoint)
{
    return {};
}

void noteKeyPointerPlaces() {}

} // namespace forms
