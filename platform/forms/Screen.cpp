/*
 * Answers size and work-area questions in twips by scaling pixel figures with the twips per pixel
 * from metrics(). Metrics set by a test take the place of the real screen on every path, and
 * without them the primary screen is asked anew at each call. Where there is no screen at all, 800
 * x 600 pixels at the default scale stand in.
 */
#include "platform/forms/Screen.h"

#include "platform/forms/Form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

namespace {

std::optional<ScreenMetrics>& testMetrics()
{
    static std::optional<ScreenMetrics> metrics;
    return metrics;
}

std::optional<QRect>& testWorkArea()
{
    static std::optional<QRect> area;
    return area;
}

QRect workAreaPixels()
{
    if (testMetrics())
        return testWorkArea().value_or(QRect(QPoint(0, 0), testMetrics()->pixels));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QRect(0, 0, 800, 600);
    // Counts from the primary screen's own corner: a screen at (1920, 0) whose free area starts at
    // (1920, 30) gives (0, 30).
    return screen->availableGeometry().translated(-screen->geometry().topLeft());
}

ScreenMetrics realMetrics()
{
    ScreenMetrics metrics;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        metrics.pixels = QSize(800, 600);
        return metrics;
    }
    metrics.pixels = screen->geometry().size();
    // A twip is 1/1440 inch, so 144 logical DPI give 10 twips per pixel.
    metrics.twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
    metrics.twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
    return metrics;
}

} // namespace

ScreenMetrics Screen::metrics()
{
    if (testMetrics())
        return *testMetrics();
    return realMetrics();
}

void Screen::setMetricsForTesting(std::optional<ScreenMetrics> metrics)
{
    testMetrics() = std::move(metrics);
    // A work area belongs to the metrics it was set for, so new ones drop it; hence the order,
    // metrics first.
    testWorkArea().reset();
}

void Screen::setWorkAreaForTesting(QRect pixels)
{
    testWorkArea() = pixels;
}

double Screen::width()
{
    const ScreenMetrics m = metrics();
    return m.pixels.width() * m.twipsPerPixelX;
}

double Screen::height()
{
    const ScreenMetrics m = metrics();
    return m.pixels.height() * m.twipsPerPixelY;
}

QRectF Screen::workArea(const Form& form)
{
    const QWidget* client = form.clientWidgetIfRealized();
    const QScreen* screen = client != nullptr ? client->window()->screen() : nullptr;
    // Until the form has a widget there is no window to ask for its screen.
    if (testMetrics() || screen == nullptr)
        return workArea();
    const ScreenMetrics m = metrics();
    const QRect area = screen->availableGeometry();
    // The position is not moved to the screen's corner, unlike workAreaPixels(). The scale is the
    // primary screen's, whichever screen the window is on.
    return QRectF(area.x() * m.twipsPerPixelX, area.y() * m.twipsPerPixelY,
                  area.width() * m.twipsPerPixelX, area.height() * m.twipsPerPixelY);
}

QRectF Screen::workArea()
{
    const ScreenMetrics m = metrics();
    const QRect area = workAreaPixels();
    return QRectF(area.x() * m.twipsPerPixelX, area.y() * m.twipsPerPixelY,
                  area.width() * m.twipsPerPixelX, area.height() * m.twipsPerPixelY);
}

double Screen::twipsPerPixelX()
{
    return metrics().twipsPerPixelX;
}

double Screen::twipsPerPixelY()
{
    return metrics().twipsPerPixelY;
}

} // namespace forms
