#include "desk/lineboard/SecondsRing.h"

#include "platform/forms/PictureBox.h"

#include <cmath>

namespace {

// The ring has always been laid out with this value rather than the exact
// one; a dot drawn with another would land a pixel away from its neighbours.
constexpr double RingPi = 3.14159;
constexpr double RingRadius = 165;
constexpr double DotRadius = 8;
constexpr double ScaleHalfWidth = 180;

// The rounding of the desk's run time: halves go to the even number.
int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

RingPoint SecondsRingPoint(int position) {
    const double angle = (90.0 - 15.0 * position) * RingPi / 180.0;
    return {roundHalfEven(RingRadius * std::cos(angle)),
            roundHalfEven(RingRadius * std::sin(angle))};
}

int SecondsRingPositionOf(int second) {
    return roundHalfEven(second / 2.5);
}

void DrawSecondsRingDot(forms::PictureBox& clock, int position, forms::OleColor color) {
    clock.scale(-ScaleHalfWidth, ScaleHalfWidth, ScaleHalfWidth, -ScaleHalfWidth);
    clock.setDrawWidth(1);
    clock.setFillColor(color);
    const RingPoint centre = SecondsRingPoint(position);
    clock.circle(centre.x, centre.y, DotRadius, color);
}
