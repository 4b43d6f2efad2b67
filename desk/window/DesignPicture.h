#pragma once

// The pictures of the installation, read from icons/ beside the program at
// every use: the buttons, the lamps of each screen profile and the status
// pictures.

#include "platform/forms/Picture.h"

#include <QString>

// The picture of "<program folder>\icons\" + relativePath; the empty picture
// when the file is missing or no picture, so that a broken installation shows
// blank buttons and lamps instead of failing.
forms::Picture designPicture(const QString& relativePath);

// The picture of a file given by its whole path, or the empty picture when
// the file is missing or no picture: the lamps of a profile, the user's logo.
forms::Picture pictureOrNone(const QString& path);
