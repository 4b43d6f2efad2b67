/*
 * Supplies the colour scaling and the symbols that the lamp, button and icon painters share.
 * drawGlyph picks the drawing by enum value: simple shapes are drawn in place, while padlock,
 * handset, speaker and link go to helpers of their own. Sizes are fractions of the box, so one
 * drawing serves a small lens and a wide button. y grows downwards, so a negative offset is higher
 * up. drawGlyph saves the painter first and restores it last; the helpers change pen and brush
 * freely and depend on that.
 */
#include "desk/icons/Palette.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace icongen {

// Factors up to 1 multiply; above 1 the excess is the share of the way to 255, reaching white at
// 2. A channel of 40 becomes 20 at 0.5 and 40 + 215 * 0.6 = 169 at 1.6. Alpha is not carried over.
QColor shade(const QColor& color, double factor) {
    auto channel = [factor](int value) {
        const double scaled =
            factor <= 1 ? value * factor : value + (255 - value) * std::min(factor - 1, 1.0);
        return std::clamp(static_cast<int>(std::lround(scaled)), 0, 255);
    };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

namespace {

// Only the body tells the two padlocks apart: solid when filled, an outline otherwise. The shackle
// is the same in both.
void drawPadlock(QPainter& painter, const QRectF& box, const QColor& color, bool filled) {
    const double w = box.width() * 0.6;
    const double h = box.height() * 0.45;
    const QRectF body(box.center().x() - w / 2, box.center().y() - h * 0.2, w, h);
    const QRectF shackle(body.left() + w * 0.2, body.top() - h * 0.7, w * 0.6, h * 1.2);
    painter.setPen(QPen(color, std::max(1.0, box.width() / 10)));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half.
    painter.drawArc(shackle, 0, 180 * 16);
    painter.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
    painter.drawRect(body);
}

// One closed outline: up the left side, over the outer arch, down the right, then back under the
// inner arch. The two ends are each a quarter of the width.
void drawHandset(QPainter& painter, const QRectF& box, const QColor& color) {
    QPainterPath path;
    const QRectF r = box.adjusted(box.width() * 0.15, box.height() * 0.25, -box.width() * 0.15,
                                  -box.height() * 0.2);
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + r.height() * 0.4);
    path.quadTo(r.center().x(), r.top() - r.height() * 0.3, r.right(), r.top() + r.height() * 0.4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.right() - r.width() * 0.25, r.bottom());
    path.lineTo(r.right() - r.width() * 0.25, r.top() + r.height() * 0.6);
    path.quadTo(r.center().x(), r.top() + r.height() * 0.2, r.left() + r.width() * 0.25,
                r.top() + r.height() * 0.6);
    path.lineTo(r.left() + r.width() * 0.25, r.bottom());
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
}

void drawSpeaker(QPainter& painter, const QRectF& box, const QColor& color) {
    const double cx = box.center().x();
    const double cy = box.center().y();
    const double s = std::min(box.width(), box.height()) * 0.35;
    QPolygonF cone;
    cone << QPointF(cx - s, cy - s * 0.4) << QPointF(cx - s * 0.4, cy - s * 0.4)
         << QPointF(cx + s * 0.3, cy - s) << QPointF(cx + s * 0.3, cy + s)
         << QPointF(cx - s * 0.4, cy + s * 0.4) << QPointF(cx - s, cy + s * 0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(cone);
    painter.setPen(QPen(color, std::max(1.0, s / 4)));
    painter.setBrush(Qt::NoBrush);
    // From minus 45 to plus 45 degrees, so the sound wave bulges to the right of the cone.
    painter.drawArc(QRectF(cx - s * 0.2, cy - s * 0.8, s * 1.4, s * 1.6), -45 * 16, 90 * 16);
}

void drawLink(QPainter& painter, const QRectF& box, const QColor& color, bool broken) {
    const double s = std::min(box.width(), box.height());
    const double cx = box.center().x();
    const double cy = box.center().y();
    // Unbroken, the two links overlap by 0.16 s. Broken, each moves 0.12 s outwards, which turns
    // the overlap into a distance of 0.08 s between their edges, before the pen's width.
    const double gap = broken ? s * 0.12 : 0;
    painter.setPen(QPen(color, std::max(1.5, s / 9)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(cx - s * 0.42 - gap, cy - s * 0.15, s * 0.5, s * 0.3), s * 0.12,
                            s * 0.12);
    painter.drawRoundedRect(QRectF(cx - s * 0.08 + gap, cy - s * 0.15, s * 0.5, s * 0.3), s * 0.12,
                            s * 0.12);
    if (broken) {
        painter.drawLine(QPointF(cx - s * 0.1, cy - s * 0.38),
                         QPointF(cx - s * 0.02, cy - s * 0.22));
        painter.drawLine(QPointF(cx + s * 0.1, cy + s * 0.38),
                         QPointF(cx + s * 0.02, cy + s * 0.22));
    }
}

} // namespace

void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color,
               double rotationDegrees) {
    const double s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    const double pen = std::max(1.0, s / 8);
    // The cases may change pen, brush and origin, so each has to leave by break, not by return, to
    // reach restore().
    painter.save();
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::PauseBars:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRect(QRectF(c.x() - s * 0.28, c.y() - s * 0.3, s * 0.18, s * 0.6));
        painter.drawRect(QRectF(c.x() + s * 0.1, c.y() - s * 0.3, s * 0.18, s * 0.6));
        break;
    case Glyph::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(c, s * 0.22, s * 0.22);
        break;
    case Glyph::Ring:
        painter.setPen(QPen(color, pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, s * 0.24, s * 0.24);
        break;
    case Glyph::PadlockFilled:
    case Glyph::PadlockOpen:
        drawPadlock(painter, box, color, glyph == Glyph::PadlockFilled);
        break;
    case Glyph::Handset:
        drawHandset(painter, box, color);
        break;
    case Glyph::Speaker:
        drawSpeaker(painter, box, color);
        break;
    case Glyph::Square:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRect(QRectF(c.x() - s * 0.18, c.y() - s * 0.18, s * 0.36, s * 0.36));
        break;
    case Glyph::Cross:
        painter.setPen(QPen(color, pen * 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c + QPointF(-s * 0.25, -s * 0.25), c + QPointF(s * 0.25, s * 0.25));
        painter.drawLine(c + QPointF(-s * 0.25, s * 0.25), c + QPointF(s * 0.25, -s * 0.25));
        break;
    case Glyph::ArrowRight: {
        QPolygonF arrow;
        arrow << c + QPointF(-s * 0.25, -s * 0.3) << c + QPointF(s * 0.25, 0)
              << c + QPointF(-s * 0.25, s * 0.3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(arrow);
        painter.drawRect(QRectF(c.x() + s * 0.25, c.y() - s * 0.3, s * 0.1, s * 0.6));
        break;
    }
    case Glyph::Rays:
        // The origin moves to the box centre first, so the rotation turns the rays about it.
        // rotationDegrees has no effect on the other glyphs.
        painter.translate(c);
        painter.rotate(rotationDegrees);
        painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            painter.drawLine(QPointF(s * 0.14, 0), QPointF(s * 0.34, 0));
            painter.rotate(45);
        }
        break;
    case Glyph::Bars:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Three bars centred 0.25 s apart and 0.14 s thick, so 0.11 s stays free between them.
        for (int i = -1; i <= 1; ++i)
            painter.drawRect(
                QRectF(c.x() - s * 0.45, c.y() + i * s * 0.25 - s * 0.07, s * 0.9, s * 0.14));
        break;
    case Glyph::Keypad:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Subtracting 1 and 1.5 centres the grid: columns at -0.22, 0 and 0.22 s, rows at -0.3,
        // -0.1, 0.1 and 0.3 s.
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column)
                painter.drawEllipse(c + QPointF((column - 1) * s * 0.22, (row - 1.5) * s * 0.2),
                                    s * 0.07, s * 0.07);
        }
        break;
    case Glyph::Zigzag: {
        QPolygonF line;
        // Seven points make six strokes; the even ones lie above the centre, so the line starts
        // and ends high.
        for (int i = 0; i <= 6; ++i)
            line << c + QPointF((i - 3) * s * 0.15, (i % 2 == 0 ? -1 : 1) * s * 0.22);
        painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
        break;
    }
    case Glyph::Link:
    case Glyph::BrokenLink:
        drawLink(painter, box, color, glyph == Glyph::BrokenLink);
        break;
    }
    painter.restore();
}

} // namespace icongen
