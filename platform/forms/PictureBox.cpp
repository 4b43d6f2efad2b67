/*
 * Keeps the properties of a picture box, converts between its scale units and pixels, and draws
 * circles on its widget. The values live in members, so they read back without a widget; setters
 * for picture and border also pass them to the widget that surface() finds, and createWidget hands
 * them to a new one. Coordinates go from scale units to twips to pixels for drawing, and back
 * again for the mouse. The scale is worked out anew by scaleMapping() at each use, from the mode
 * and the client size.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/PictureWidget.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Units.h"

#include <QPainter>

#include <cmath>

namespace forms {

PictureBox::PictureBox(Form& form, QString name)
    : Control(form, std::move(name))
{
}

PictureBox::~PictureBox() = default;

const Picture& PictureBox::picture() const
{
    touch();
    return m_picture;
}

void PictureBox::setPicture(const Picture& picture)
{
    touch();
    m_picture = picture;
    if (PictureWidget* widget = surface())
        widget->setPicture(m_picture.pixmap(), false);
}

ControlBorder PictureBox::borderStyle() const
{
    touch();
    return m_border;
}

void PictureBox::setBorderStyle(ControlBorder border)
{
    touch();
    m_border = border;
    if (PictureWidget* widget = surface())
        widget->setBorder(border == ControlBorder::FixedSingle);
}

bool PictureBox::autoRedraw() const
{
    touch();
    return m_autoRedraw;
}

void PictureBox::setAutoRedraw(bool autoRedraw)
{
    touch();
    m_autoRedraw = autoRedraw;
}

FillStyle PictureBox::fillStyle() const
{
    touch();
    return m_fillStyle;
}

void PictureBox::setFillStyle(FillStyle style)
{
    touch();
    m_fillStyle = style;
}

OleColor PictureBox::fillColor() const
{
    touch();
    return m_fillColor;
}

void PictureBox::setFillColor(OleColor color)
{
    touch();
    m_fillColor = color;
}

int PictureBox::drawWidth() const
{
    touch();
    return m_drawWidth;
}

void PictureBox::setDrawWidth(int width)
{
    touch();
    // Checked before the member changes, so a refused width leaves the old one. Qt would draw a
    // pen of width 0 one pixel wide.
    if (width < 1)
        raiseError(errors::InvalidPropertyValue);
    m_drawWidth = width;
}

ScaleMode PictureBox::scaleMode() const
{
    touch();
    return m_scaleMode;
}

void PictureBox::setScaleMode(ScaleMode mode)
{
    touch();
    // Entering User mode takes over the scale in force, so the origin and extent stay as they
    // were: at 15 twips per unit, a client 1500 twips wide gets a width of 100. This must come
    // before m_scaleMode changes, because scaleMapping() reads it. A box already in User mode
    // keeps its numbers.
    if (mode == ScaleMode::User && m_scaleMode != ScaleMode::User) {
        const ScaleMapping current = scaleMapping();
        m_scaleLeft = current.originX;
        m_scaleTop = current.originY;
        m_scaleWidth = clientWidthTwips() / current.twipsPerUnitX;
        m_scaleHeight = clientHeightTwips() / current.twipsPerUnitY;
    }
    m_scaleMode = mode;
}

double PictureBox::scaleLeft() const
{
    touch();
    return scaleMapping().originX;
}

double PictureBox::scaleTop() const
{
    touch();
    return scaleMapping().originY;
}

double PictureBox::scaleWidth() const
{
    touch();
    return clientWidthTwips() / scaleMapping().twipsPerUnitX;
}

double PictureBox::scaleHeight() const
{
    touch();
    return clientHeightTwips() / scaleMapping().twipsPerUnitY;
}

void PictureBox::scale(double x1, double y1, double x2, double y2)
{
    touch();
    // Equal edges would give an extent of 0 and so no unit size. Reversed edges are accepted: from
    // y1 = 100 to y2 = 0 the top is 100 and the height -100.
    if (x1 == x2 || y1 == y2)
        raiseError(errors::InvalidProcedureCall);
    m_scaleMode = ScaleMode::User;
    m_scaleLeft = x1;
    m_scaleTop = y1;
    m_scaleWidth = x2 - x1;
    m_scaleHeight = y2 - y1;
}

// The user numbers stay in their members but are not read in Twips mode, and entering User mode
// through setScaleMode overwrites them.
void PictureBox::resetScale()
{
    touch();
    m_scaleMode = ScaleMode::Twips;
}

void PictureBox::circle(double x, double y, double radius, std::optional<OleColor> color)
{
    touch();
    PictureWidget* widget = surface();
    // Without a widget there is no drawing to paint on, and the circle is not kept for later.
    if (widget == nullptr)
        return;
    // Fractions of a pixel are kept. At 15 twips to a pixel, 1500 twips give pixel 100.
    const QPointF center(positionToTwipsX(x) / pixelsToTwipsX(1), positionToTwipsY(y) / pixelsToTwipsY(1));
    // The radius is measured in horizontal units only and used for both axes, so the shape stays
    // round in pixels even where the two units differ.
    const double radiusPixels = lengthToTwipsX(std::abs(radius)) / pixelsToTwipsX(1);
    QPainter painter(&widget->drawing());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(toQColor(color.value_or(foreColor())), m_drawWidth));
    if (m_fillStyle == FillStyle::Solid)
        painter.setBrush(toQColor(m_fillColor));
    else
        painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(center, radiusPixels, radiusPixels);
    painter.end();
    // Only the circle is painted again, not the whole box (a clock that
    // lights a dot every few seconds).
    const double reach = radiusPixels + m_drawWidth + 1;
    // The outline reaches half the pen width past the radius. Radius 10 and pen 2 give a reach of
    // 13, hence a square of 26 pixels round the center, rounded outwards to whole pixels.
    widget->update(QRectF(center.x() - reach, center.y() - reach, 2 * reach, 2 * reach).toAlignedRect());
}

void PictureBox::cls()
{
    touch();
    if (PictureWidget* widget = surface())
        widget->clearDrawing();
}

// The reverse of the conversion in circle: pixels to twips, then twips to the current scale.
QPointF PictureBox::mouseUnits(QPointF widgetPixels) const
{
    return QPointF(twipsToPositionX(pixelsToTwipsX(widgetPixels.x())),
                   twipsToPositionY(pixelsToTwipsY(widgetPixels.y())));
}

// Realizes the box on demand, so the result is null only if realize has left no widget.
QWidget* PictureBox::clientWidget()
{
    touch();
    if (widget() == nullptr)
        realize();
    return widget();
}

ScaleMapping PictureBox::scaleMapping() const
{
    switch (m_scaleMode) {
    case ScaleMode::User:
        // This mapping depends on the client size: resizing the box changes the size of a unit,
        // while the user's extent stays the same.
        return userScaleMapping(m_scaleLeft, m_scaleTop, m_scaleWidth, m_scaleHeight,
                                clientWidthTwips(), clientHeightTwips());
    case ScaleMode::Twips:
    case ScaleMode::Pixels:
        return fixedScaleMapping(m_scaleMode);
    }
    return ScaleMapping{};
}

// A widget measures whole pixels, so once it exists the result can differ slightly from the Width
// property: 1000 twips at 15 to a pixel come back as a multiple of 15.
double PictureBox::clientWidthTwips() const
{
    if (QWidget* w = widget())
        return pixelsToTwipsX(w->width());
    return widthTwips();
}

double PictureBox::clientHeightTwips() const
{
    if (QWidget* w = widget())
        return pixelsToTwipsY(w->height());
    return heightTwips();
}

PictureWidget* PictureBox::surface() const
{
    // Null both when there is no widget and when it is of another kind, so callers need a single
    // test.
    return dynamic_cast<PictureWidget*>(widget());
}

QWidget* PictureBox::createWidget(QWidget* parent)
{
    auto* widget = new PictureWidget(*this, parent);
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setPicture(m_picture.pixmap(), false);
    widget->setBorder(m_border == ControlBorder::FixedSingle);
    return widget;
}

void PictureBox::resetKindProperties()
{
    setDefaultSize(1215, 1215);
    m_picture = Picture();
    m_border = ControlBorder::FixedSingle;
    m_autoRedraw = false;
    m_fillStyle = FillStyle::Transparent;
    m_fillColor = vbBlack;
    m_drawWidth = 1;
    m_scaleMode = ScaleMode::Twips;
    m_scaleLeft = 0;
    m_scaleTop = 0;
    m_scaleWidth = 1;
    m_scaleHeight = 1;
}

// The cast relies on the caller passing another PictureBox. Circles already drawn are not copied,
// only the picture and the properties; the pixmap data is shared by Qt until one side changes it.
void PictureBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const PictureBox&>(first);
    m_picture = source.m_picture;
    m_border = source.m_border;
    m_autoRedraw = source.m_autoRedraw;
    m_fillStyle = source.m_fillStyle;
    m_fillColor = source.m_fillColor;
    m_drawWidth = source.m_drawWidth;
    m_scaleMode = source.m_scaleMode;
    m_scaleLeft = source.m_scaleLeft;
    m_scaleTop = source.m_scaleTop;
    m_scaleWidth = source.m_scaleWidth;
    m_scaleHeight = source.m_scaleHeight;
}

void PictureBox::applyColors()
{
    // Only the background goes to the widget. circle reads the foreground color at each call, so a
    // new one affects later circles and not those already drawn.
    if (PictureWidget* widget = surface())
        widget->setFillBackground(true, toQColor(backColor()));
}

} // namespace forms
