#pragma once

// The seconds ring of the clock panel: 24 dots 15 degrees apart on a circle
// of radius 165, position 0 at the top and the positions following
// clockwise, each standing for 2.5 seconds of the minute. Position 24 falls
// on position 0. The ticks that fill the ring and the drawing of the whole
// clock face place their dots with these same numbers, so both agree to the
// pixel.
//
// Thread: the GUI thread (it draws on a control).

#include "platform/forms/Color.h"

namespace forms {
class PictureBox;
}

inline constexpr int SecondsRingPositions = 24;

struct RingPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const RingPoint&, const RingPoint&) = default;
};

// The centre of the dot at `position`, in the ring's scale (-180 to 180, y up);
// each coordinate rounded to the nearest whole number, halves to the even one.
RingPoint SecondsRingPoint(int position);

// The last position that `second` (0 to 59) of the minute lights: the second
// divided by 2.5 to the nearest whole number, 0 to 24.
int SecondsRingPositionOf(int second);

// Draws the dot at `position` on `clock` as a filled circle of radius 8 in
// `color`, in the ring's scale.
void DrawSecondsRingDot(forms::PictureBox& clock, int position, forms::OleColor color);
