/*
 * Converts between a container's units and twips, and builds the mappings for that. Each
 * conversion asks scaleMapping() again, so a new scale counts from the next call. Positions use
 * the origin and the factor's sign; lengths use neither.
 */
#include "platform/forms/Container.h"

#include "platform/forms/Screen.h"

#include <cmath>

namespace forms {

double Container::positionToTwipsX(double units) const
{
    const ScaleMapping m = scaleMapping();
    return (units - m.originX) * m.twipsPerUnitX;
}

double Container::positionToTwipsY(double units) const
{
    const ScaleMapping m = scaleMapping();
    return (units - m.originY) * m.twipsPerUnitY;
}

double Container::twipsToPositionX(double twips) const
{
    const ScaleMapping m = scaleMapping();
    return twips / m.twipsPerUnitX + m.originX;
}

double Container::twipsToPositionY(double twips) const
{
    const ScaleMapping m = scaleMapping();
    return twips / m.twipsPerUnitY + m.originY;
}

// A reversed axis has a negative factor; without abs() a positive width would turn negative.
double Container::lengthToTwipsX(double units) const
{
    return units * std::abs(scaleMapping().twipsPerUnitX);
}

double Container::lengthToTwipsY(double units) const
{
    return units * std::abs(scaleMapping().twipsPerUnitY);
}

double Container::twipsToLengthX(double twips) const
{
    return twips / std::abs(scaleMapping().twipsPerUnitX);
}

double Container::twipsToLengthY(double twips) const
{
    return twips / std::abs(scaleMapping().twipsPerUnitY);
}

// Every mode but Pixels gets the default mapping, one twip per unit.
ScaleMapping fixedScaleMapping(ScaleMode mode)
{
    ScaleMapping mapping;
    if (mode == ScaleMode::Pixels) {
        mapping.twipsPerUnitX = Screen::twipsPerPixelX();
        mapping.twipsPerUnitY = Screen::twipsPerPixelY();
    }
    return mapping;
}

// A negative height makes y point up: top 100 and height -100 over 1500 twips give -15 per unit,
// so y = 100 maps to 0 and y = 0 to 1500.
ScaleMapping userScaleMapping(double scaleLeft, double scaleTop, double scaleWidth,
                              double scaleHeight, double clientWidthTwips,
                              double clientHeightTwips)
{
    ScaleMapping mapping;
    mapping.originX = scaleLeft;
    mapping.originY = scaleTop;
    // A zero extent would divide by zero, so the factor falls back to 1.
    mapping.twipsPerUnitX = scaleWidth != 0 ? clientWidthTwips / scaleWidth : 1;
    mapping.twipsPerUnitY = scaleHeight != 0 ? clientHeightTwips / scaleHeight : 1;
    return mapping;
}

} // namespace forms
