#pragma once

// Fitting a text into a box too small for it at its font: the text shrinks
// to the largest size, down to a smallest one, at which it fits whole,
// wrapped at blanks only (a word is never parted); what does not fit even
// then is cut with an ellipsis, on one line, so that the eye sees that it was
// cut. Used where a caption the user chose (a line name, a field heading)
// must be read in a place of fixed size.
//
// Thread: the GUI thread (font metrics).

#include <QFont>
#include <QSizeF>
#include <QString>

namespace forms {

struct FittedText {
    QFont font;
    QString text; // the text, or its start and an ellipsis
};

// The smallest point size a fitted caption is shrunk to.
inline constexpr double SmallestFittedPoints = 5.5;

FittedText fitText(const QString& text, const QFont& font, QSizeF box,
                   double smallestPoints = SmallestFittedPoints);

// The text on one line of width pixels in the font, cut with an ellipsis
// where it is longer.
QString elidedToWidth(const QString& text, const QFont& font, double width);

} // namespace forms
