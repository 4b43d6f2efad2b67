#include "platform/forms/PictureWidget.h"

#include <QPainter>

namespace forms {

PictureWidget::PictureWidget(Control& control, QWidget* parent)
    : ControlWidget<QWidget>(control, parent)
{
}

void PictureWidget::setPicture(const QPixmap& pixmap, bool stretch)
{
    m_pixmap = pixmap;
    m_stretch = stretch;
    update();
}

void PictureWidget::setFillBackground(bool fill, const QColor& color)
{
    m_fill = fill;
    m_background = color;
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
        if (m_stretch)
            painter.drawPixmap(rect(), m_pixmap);
        else
            painter.drawPixmap(0, 0, m_pixmap);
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
