/*
 * Finds the font size at which a text fits a box. fitText tries the given font, then sizes half a
 * point smaller each time, measuring with fitsWhole, and at the smallest size falls back on
 * elidedToWidth.
 */
#include "platform/forms/TextFit.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

namespace forms {

namespace {

constexpr double PointStep = 0.5;

bool fitsWhole(const QString& text, const QFont& font, QSizeF box)
{
    const QFontMetricsF metrics(font);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Word wrap lets a word wider than the box stick out, so words are measured singly first.
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > box.width())
            return false;
    }
    // The height is practically unlimited, so the result is the height the wrapped text needs.
    const QRectF needed =
        metrics.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

FittedText fitText(const QString& text, const QFont& font, QSizeF box, double smallestPoints)
{
    // A font sized in pixels has a point size of -1 and is returned unchanged.
    if (text.isEmpty() || font.pointSizeF() <= 0 || fitsWhole(text, font, box))
        return {font, text};
    QFont shrunk = font;
    for (double points = font.pointSizeF() - PointStep; points >= smallestPoints;
         points -= PointStep) {
        shrunk.setPointSizeF(points);
        if (fitsWhole(text, shrunk, box))
            return {shrunk, text};
    }
    // From 8.25 the loop ends at 5.75, so 5.5 is set here; a font already smaller is not enlarged.
    shrunk.setPointSizeF(std::min(font.pointSizeF(), smallestPoints));
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return {shrunk, elidedToWidth(oneLine, shrunk, box.width())};
}

QString elidedToWidth(const QString& text, const QFont& font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace forms
