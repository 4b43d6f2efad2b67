/*
 * Records, through an event filter on the application, the region of each paint event sent to a
 * widget of one window. Regions add up per widget until clear() or paintPendingWith() drops them,
 * and the queries read that map. The map holds bare widget pointers, so recorded widgets must
 * outlive a call to inWindow().
 */
#include "tests/platform/forms/PaintedRegions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

namespace forms::testing {

PaintedRegions::PaintedRegions(const QWidget* window)
    : m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintedRegions::~PaintedRegions()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QRegion PaintedRegions::of(const QWidget* widget) const
{
    const auto found = m_painted.find(widget);
    return found == m_painted.end() ? QRegion() : found->second;
}

QRegion PaintedRegions::inWindow(const QWidget* except) const
{
    QRegion all;
    for (const auto& [widget, region] : m_painted)
        all += region.translated(widget->mapTo(m_window, QPoint(0, 0)));
    // Cuts out the whole rectangle, including what other widgets painted there.
    if (except != nullptr)
        all -= QRect(except->mapTo(m_window, QPoint(0, 0)), except->size());
    return all;
}

bool PaintedRegions::paintPendingWith(QWidget& mark)
{
    // Forgets earlier paints of the mark, so that a new one is what ends the loop.
    m_painted.erase(&mark);
    mark.update();
    // Wakes the wait below, which would otherwise sleep until the next event.
    QTimer wake;
    wake.start(20);
    const QDeadlineTimer deadline(5000);
    while (of(&mark).isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return !of(&mark).isEmpty();
}

bool PaintedRegions::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == m_window)
        m_painted[widget] += static_cast<QPaintEvent*>(event)->region();
    // The base returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace forms::testing
