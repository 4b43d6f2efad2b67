#include "platform/forms/PictureWidget.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace forms {

PictureWidget::PictureWidget(Control& control, QWidget* parent)
    : ControlWidget<QWidget>(control, parent)
{
}

void PictureWidget::setPicture(const QPixmap& pixmap, bool stretch)
{
    m_pixmap = pixmap;
    m_disabledPixmap = QPixmap();
    m_stretch = stretch;
    update();
}

// A disabled picture shows the style's disabled look of it, greyed as a
// disabled button's icon, so that a picture button that does nothing says so.
const QPixmap& PictureWidget::shownPixmap()
{
    if (isEnabled() || m_pixmap.isNull())
        return m_pixmap;
    if (m_disabledPixmap.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        m_disabledPixmap = style()->generatedIconPixmap(QIcon::Disabled, m_pixmap, &option);
    }
    return m_disabledPixmap;
}

void PictureWidget::changeEvent(QEvent* event)
{
    ControlWidget<QWidget>::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::PaletteChange) {
        m_disabledPixmap = QPixmap();
        update();
    }
}

void PictureWidget::setFillBackground(bool fill, const QColor& color)
{
    m_fill = fill;
    m_background = color;
    // A box that covers itself whole spares what lies beneath it from every
    // repaint of its own: a clock's label repaints the box, not the frame too.
    setAttribute(Qt::WA_OpaquePaintEvent, fill && color.alpha() == 255);
    update();
}

void PictureWidget::setBorder(bool border)
{
    m_border = border;
    update();
}

QImage& PictureWidget::drawing()
{
    if (m_drawing.size() != size()) {
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!m_drawing.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, m_drawing);
        }
        m_drawing = grown;
    }
    return m_drawing;
}

void PictureWidget::clearDrawing()
{
    if (!m_drawing.isNull())
        m_drawing.fill(Qt::transparent);
    update();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_fill)
        painter.fillRect(rect(), m_background);
    if (!m_pixmap.isNull()) {
        const QPixmap& shown = shownPixmap();
        if (m_stretch)
            painter.drawPixmap(rect(), shown);
        else
            painter.drawPixmap(0, 0, shown);
    }
    if (!m_drawing.isNull())
        painter.drawImage(0, 0, m_drawing);
    if (m_border) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureWidget::resizeEvent(QResizeEvent* event)
{
    ControlWidget<QWidget>::resizeEvent(event);
    if (!m_drawing.isNull())
        drawing();
}

} // namespace forms
