#pragma once

// The Screen object: the primary screen's size in twips and its twips per
// pixel (1440 / logical DPI: 15 at 96 DPI). Tests put in the metrics of the
// screen they mean (640 x 480, 1024 x 768, another DPI).
//
// Thread: the GUI thread.

#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>

namespace forms {

class Form;

struct ScreenMetrics {
    QSize pixels;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};

class Screen {
public:
    static double width();  // twips
    static double height(); // twips
    static double twipsPerPixelX();
    static double twipsPerPixelY();
    // The work area of the primary screen, in twips.
    static QRectF workArea();
    // The work area of the screen the form's window is on (the primary
    // screen's before the window exists), in twips of the whole desktop.
    static QRectF workArea(const Form& form);

    static ScreenMetrics metrics();
    // Replaces the real screen's metrics until reset with std::nullopt; the
    // work area becomes the whole of the screen so given.
    static void setMetricsForTesting(std::optional<ScreenMetrics> metrics);
    // The part of the test's screen that windows may use (without task bars
    // and docks), in pixels; after setMetricsForTesting.
    static void setWorkAreaForTesting(QRect pixels);
};

} // namespace forms
