#pragma once

// The program's icon, as the About box shows it: a telephone handset over a
// chat bubble on a rounded blue tile.

#include "desk/icons/LampPictures.h"

namespace icongen {

// Named "Scora", drawn 32 x 32 pixels.
NamedPicture drawProgramIcon();

} // namespace icongen
