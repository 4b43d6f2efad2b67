#pragma once

// The pictures the main window is designed with: the released buttons, the
// unlit lamps of the start-up screen profile and the disconnected status, read
// from icons/ beside the program.

#include "platform/forms/Picture.h"

#include <QString>

// The picture of "<program folder>\icons\" + relativePath; the empty picture
// when the file is missing or no picture, so that a broken installation shows
// blank buttons instead of failing to start.
forms::Picture designPicture(const QString& relativePath);
