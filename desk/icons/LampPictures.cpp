/*
 * Draws one picture per lamp state in the size asked for, with the lens and glyph scaled to it.
 * drawLampPictures passes each row of lampLooks to drawLamp, which paints housing, bezel, lens and
 * glyph in that order. A row's brightness drives the lens colour, the strength of its highlight
 * and the choice of glyph colour, so the hold and next phases differ in that one number.
 */
#include "desk/icons/LampPictures.h"

#include "desk/icons/Palette.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace icongen {

namespace {

struct LampLook {
    const char* name;
    QColor color;
    double brightness; // 0 dark to 1 fully lit
    Glyph glyph;
    double glyphRotation = 0;
};

const QColor green(30, 190, 60);
const QColor red(235, 30, 30);
const QColor darkRed(160, 20, 20);
const QColor amber(245, 165, 10);
const QColor yellow(255, 225, 0);
const QColor blue(40, 120, 235);
const QColor violet(150, 95, 205);
const QColor grey(125, 125, 125);

// The ring phases turn by 22.5 degrees, but eight rays repeat every 45, so ring3 has the rays of
// ring1 and ring4 those of ring2; the falling brightness tells them apart.
std::vector<LampLook> lampLooks() {
    return {
        {"off", grey, 0.0, Glyph::None},
        {"available", green, 0.55, Glyph::None},
        {"readyhold", amber, 1.0, Glyph::Ring},
        {"onairm", red, 1.0, Glyph::Dot},
        {"onairc", red, 1.0, Glyph::Ring},
        {"lockmain", darkRed, 0.9, Glyph::PadlockFilled},
        {"lockcon", darkRed, 0.9, Glyph::PadlockOpen},
        {"handset", blue, 1.0, Glyph::Handset},
        {"speaker", blue, 1.0, Glyph::Speaker},
        {"elsewhere", violet, 0.8, Glyph::Square},
        {"busyout", darkRed, 0.5, Glyph::Cross},
        {"ring1", yellow, 1.0, Glyph::Rays, 0},
        {"ring2", yellow, 0.75, Glyph::Rays, 22.5},
        {"ring3", yellow, 0.45, Glyph::Rays, 45},
        {"ring4", yellow, 0.2, Glyph::Rays, 67.5},
        {"hold1", amber, 1.0, Glyph::PauseBars},
        {"hold2", amber, 0.6, Glyph::PauseBars},
        {"hold3", amber, 0.25, Glyph::PauseBars},
        {"next1", green, 1.0, Glyph::ArrowRight},
        {"next2", green, 0.6, Glyph::ArrowRight},
        {"next3", green, 0.25, Glyph::ArrowRight},
    };
}

QImage drawLamp(QSize size, const LampLook& look) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(windowBack);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF housing = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(70, 72, 74));
    painter.drawRoundedRect(housing, size.height() * 0.25, size.height() * 0.25);

    // The shorter side less 4 pixels leaves room for the bezel: 34 x 25 gives a lens of 21.
    const double diameter = std::min(size.width(), size.height()) - 4.0;
    const QRectF lens(housing.center().x() - diameter / 2, housing.center().y() - diameter / 2,
                      diameter, diameter);
    // Chrome bezel round the lens.
    painter.setPen(QPen(QColor(200, 202, 205), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(lens.adjusted(-1, -1, 1, 1));

    // A dark lamp keeps 35 percent of its colour, so "off" turns grey 125 into 44 rather than
    // black.
    const QColor body = shade(look.color, 0.35 + 0.65 * look.brightness);
    // The glow starts up and to the left of the lens centre. At brightness 0 its first stop equals
    // the body colour, so no highlight shows.
    QRadialGradient glow(lens.center() - QPointF(diameter * 0.18, diameter * 0.18), diameter * 0.7);
    glow.setColorAt(0, shade(body, 1.0 + 0.7 * look.brightness));
    glow.setColorAt(0.55, body);
    glow.setColorAt(1, shade(body, 0.55));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(lens);

    // Exactly 0.5 still counts as dark, so busyout gets a near-black cross while hold2 at 0.6 gets
    // white bars.
    const QColor glyphColor = look.brightness > 0.5 ? QColor(255, 255, 255) : QColor(20, 20, 20);
    drawGlyph(painter, look.glyph, lens.adjusted(2, 2, -2, -2), glyphColor, look.glyphRotation);
    return image;
}

} // namespace

std::vector<NamedPicture> drawLampPictures(QSize size) {
    std::vector<NamedPicture> pictures;
    for (const LampLook& look : lampLooks())
        pictures.push_back({QString::fromLatin1(look.name), drawLamp(size, look)});
    return pictures;
}

} // namespace icongen
