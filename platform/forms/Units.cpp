/*
 * Converts between twips and pixels per axis, rounding only towards pixels.
 */
#include "platform/forms/Units.h"

#include "platform/forms/Screen.h"

#include <cmath>

namespace forms {

double roundHalfEven(double value)
{
    // The default floating-point rounding mode rounds halves to even.
    return std::nearbyint(value);
}

int twipsToPixelsX(double twips)
{
    // At 15 twips per pixel, 37.5 twips are 2.5 pixels and give 2, while 52.5 are 3.5 and give 4.
    return static_cast<int>(roundHalfEven(twips / Screen::twipsPerPixelX()));
}

int twipsToPixelsY(double twips)
{
    return static_cast<int>(roundHalfEven(twips / Screen::twipsPerPixelY()));
}

double pixelsToTwipsX(double pixels)
{
    return pixels * Screen::twipsPerPixelX();
}

double pixelsToTwipsY(double pixels)
{
    return pixels * Screen::twipsPerPixelY();
}

} // namespace forms
