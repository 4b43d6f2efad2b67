/*
 * Draws a straight line as a small widget just large enough to hold it. The end points are kept in
 * twips and converted to and from the container's units only in the property accessors. Changes of
 * position, colour or width all end in applyGeometry, which places the widget around the line and
 * hands it the points in the widget's own coordinates.
 */
#include "platform/forms/Line.h"

#include "platform/forms/Container.h"
#include "platform/forms/ControlWidget.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Units.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace forms {

namespace {

class LineWidget final : public ControlWidget<QWidget> {
public:
    LineWidget(Control& control, QWidget* parent)
        : ControlWidget<QWidget>(control, parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Takes the points relative to the widget's top left corner. The explicit update is needed
    // because the rectangle can stay the same while the line changes: (0,0)-(10,10) and
    // (0,10)-(10,0) have equal bounds.
    void setLine(QPoint from, QPoint to, const QColor& color, int width)
    {
        m_from = from;
        m_to = to;
        m_color = color;
        m_width = width;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPen pen(m_color, m_width);
        // A flat cap ends the stroke at the end points; the other caps would lengthen a thick line
        // by half its width at both ends.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // With both ends on one pixel there is no length for a flat-capped stroke to cover, so a
        // point is drawn.
        if (m_from == m_to)
            painter.drawPoint(m_from);
        else
            painter.drawLine(m_from, m_to);
    }

private:
    QPoint m_from;
    QPoint m_to;
    QColor m_color;
    int m_width = 1;
};

} // namespace

Line::Line(Form& form, QString name)
    : Control(form, std::move(name))
{
}

Line::~Line() = default;

double Line::x1() const
{
    touch();
    return container().twipsToPositionX(m_x1);
}

double Line::y1() const
{
    touch();
    return container().twipsToPositionY(m_y1);
}

double Line::x2() const
{
    touch();
    return container().twipsToPositionX(m_x2);
}

double Line::y2() const
{
    touch();
    return container().twipsToPositionY(m_y2);
}

void Line::setX1(double x)
{
    touch();
    m_x1 = container().positionToTwipsX(x);
    applyGeometry();
}

void Line::setY1(double y)
{
    touch();
    m_y1 = container().positionToTwipsY(y);
    applyGeometry();
}

void Line::setX2(double x)
{
    touch();
    m_x2 = container().positionToTwipsX(x);
    applyGeometry();
}

void Line::setY2(double y)
{
    touch();
    m_y2 = container().positionToTwipsY(y);
    applyGeometry();
}

OleColor Line::borderColor() const
{
    touch();
    return m_borderColor;
}

void Line::setBorderColor(OleColor color)
{
    touch();
    m_borderColor = color;
    applyGeometry();
}

int Line::borderWidth() const
{
    touch();
    return m_borderWidth;
}

void Line::setBorderWidth(int width)
{
    touch();
    // The width is in pixels, not twips: applyGeometry uses it as it is for the pen and for the
    // margin. Zero must not reach the pen, since Qt draws a pen of width 0 one pixel wide.
    if (width < 1)
        raiseError(errors::InvalidPropertyValue);
    m_borderWidth = width;
    applyGeometry();
}

void Line::applyGeometry()
{
    // A dynamic_cast, because LineWidget declares no meta-object of its own for qobject_cast to
    // find. Without a widget the fields simply keep their values.
    auto* line = dynamic_cast<LineWidget*>(widget());
    if (line == nullptr)
        return;
    const QPoint from(twipsToPixelsX(m_x1), twipsToPixelsY(m_y1));
    const QPoint to(twipsToPixelsX(m_x2), twipsToPixelsY(m_y2));
    // A stroke reaches half its width to either side of the line, so a margin of the full width
    // keeps it from being clipped.
    const int pad = m_borderWidth;
    const QRect bounds = QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                               QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
                             .adjusted(-pad, -pad, pad, pad);
    line->setGeometry(bounds);
    // For width 1, a line from (10,20) to (4,50) has its padded top left corner at (3,19), so the
    // widget draws from (7,1) to (1,31).
    line->setLine(from - bounds.topLeft(), to - bounds.topLeft(), toQColor(m_borderColor),
                  m_borderWidth);
}

void Line::applyColors()
{
    // The colour travels with the points in setLine, so a change of colour takes the same way as a
    // move.
    applyGeometry();
}

QWidget* Line::createWidget(QWidget* parent)
{
    return new LineWidget(*this, parent);
}

void Line::resetKindProperties()
{
    // The size follows from the end points, so there is no default extent to give.
    setDefaultSize(0, 0);
    m_x1 = 0;
    m_y1 = 0;
    m_x2 = 0;
    m_y2 = 0;
    m_borderColor = vbWindowText;
    m_borderWidth = 1;
}

void Line::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const Line&>(first);
    m_x1 = source.m_x1;
    m_y1 = source.m_y1;
    m_x2 = source.m_x2;
    m_y2 = source.m_y2;
    m_borderColor = source.m_borderColor;
    m_borderWidth = source.m_borderWidth;
}

} // namespace forms
