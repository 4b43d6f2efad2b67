#pragma once

// The Screen object: the primary screen's size in twips and its twips per
// pixel (1440 / logical DPI: 15 at 96 DPI). Tests put in the metrics of the
// screen they mean (640 x 480, 1024 x 768, another DPI).
//
// Thread: the GUI thread.

#include <QSize>

#include <optional>

namespace forms {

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

    static ScreenMetrics metrics();
    // Replaces the real screen's metrics until reset with std::nullopt.
    static void setMetricsForTesting(std::optional<ScreenMetrics> metrics);
};

} // namespace forms
