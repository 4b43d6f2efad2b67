#pragma once

// The pictures of the line board's buttons and of the connection status: a
// bevelled face, raised when released and sunk (darker, glyph moved down and
// right) when pressed.

#include "desk/icons/LampPictures.h"

#include <vector>

namespace icongen {

std::vector<NamedPicture> drawButtonPictures();

} // namespace icongen
