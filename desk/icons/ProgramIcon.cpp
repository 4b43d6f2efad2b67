/*
 * Paints the icon in fixed pixel coordinates, back to front: tile, bubble, handset. Unlike the
 * lamps it does not scale, so another iconSize needs new numbers for the bubble, tail and glyph
 * box.
 */
#include "desk/icons/ProgramIcon.h"

#include "desk/icons/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace icongen {

namespace {

const QSize iconSize(32, 32);
const QColor tileBlue(30, 80, 160);
const QColor bubbleWhite(245, 247, 250);
const QColor handsetBlack(25, 25, 30);

} // namespace

NamedPicture drawProgramIcon() {
    QImage image(iconSize, QImage::Format_RGB32);
    image.fill(windowBack);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF tile = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(shade(tileBlue, 0.6), 1));
    painter.setBrush(tileBlue);
    painter.drawRoundedRect(tile, 6, 6);

    // The chat bubble with its tail at the bottom left.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(5, 5, 22, 16), 5, 5);
    QPainterPath tail;
    tail.moveTo(9, 19);
    tail.lineTo(7, 26);
    tail.lineTo(15, 20);
    tail.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(bubbleWhite);
    // The tail reaches into the bubble between y 19 and 21. Uniting the two gives one outline; a
    // single path holding both would leave the overlap unfilled under the default odd-even rule.
    painter.drawPath(bubble.united(tail));

    drawGlyph(painter, Glyph::Handset, QRectF(8, 6, 16, 14), handsetBlack);
    return {QStringLiteral("Scora"), image};
}

} // namespace icongen
