#pragma once

// The pictures of the installation, read from icons/ beside the program: the
// buttons, the lamps of each screen profile and the status pictures. A file
// is read once and read again only when it has changed (its size, time or
// identity), so a replaced file shows at its next use.
//
// Thread: the GUI thread.

#include "platform/forms/Picture.h"

namespace forms {
class Image;
}

#include <QString>

// The picture of "<program folder>\icons\" + relativePath; the empty picture
// when the file is missing or no picture, so that a broken installation shows
// blank buttons and lamps instead of failing.
forms::Picture designPicture(const QString& relativePath);

// The picture of a file given by its whole path, or the empty picture when
// the file is missing or no picture: the lamps of a profile, the user's logo.
forms::Picture pictureOrNone(const QString& path);

// Shows the picture of the file at `path` on `image`, unless it shows it
// already (then the file is not looked at: a replaced file shows from the
// next change of the image); a file that is missing or no picture leaves the image as it is, so
// a lamp or a button keeps its last picture rather than going blank or failing.
void showPictureFile(forms::Image& image, const QString& path);
// The same for a picture of the installation's icons/ folder.
void showDesignPicture(forms::Image& image, const QString& relativePath);

// Forgets every file read so far, so that each is read again at its next use:
// each case of a test suite starts as a program just started would.
void forgetDesignPicturesForTesting();
