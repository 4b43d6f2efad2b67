#pragma once

// Colours and small drawing helpers shared by the lamp and button pictures.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace icongen {

// The main window's back colour, so that the corners of a picture blend in.
inline const QColor windowBack(237, 239, 239);

// The colour scaled towards black (factor below 1) or white (above 1).
QColor shade(const QColor& color, double factor);

// Glyphs drawn centred in a box, in one colour.
enum class Glyph {
    None,
    PauseBars,
    Dot,
    Ring,
    PadlockFilled,
    PadlockOpen,
    Handset,
    Speaker,
    Square,
    Cross,
    ArrowRight,
    Rays,
    Bars,
    Keypad,
    Zigzag,
    Link,
    BrokenLink,
};

void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color,
               double rotationDegrees = 0);

} // namespace icongen
