#pragma once

// The line lamps: a round lens in a dark housing, its colour and a glyph on it
// telling the states apart; the animated states come in numbered phases.

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace icongen {

struct NamedPicture {
    QString name; // without the set prefix and ".bmp"
    QImage image;
};

std::vector<NamedPicture> drawLampPictures(QSize size);

} // namespace icongen
