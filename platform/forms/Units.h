#pragma once

// Twips, pixels and the run-time's rounding. A twip is 1/1440 inch; the
// screen's twips per pixel come from Screen (1440 / logical DPI, 15 at 96 DPI).

namespace forms {

// Nearest whole number, halves to even (the run-time's rounding).
double roundHalfEven(double value);

// Whole pixels for a length or position in twips, rounded halves to even.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);

double pixelsToTwipsX(double pixels);
double pixelsToTwipsY(double pixels);

} // namespace forms
