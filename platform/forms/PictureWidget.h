#pragma once

// The drawing surface of images and picture boxes: a back colour (or none), a
// picture (stretched or at its natural size, greyed while the control or its
// container is disabled) and, for picture boxes, a layer of persistent
// drawing that survives repaints.

#include "platform/forms/ControlWidget.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace forms {

class PictureWidget final : public ControlWidget<QWidget> {
public:
    PictureWidget(Control& control, QWidget* parent);

    void setPicture(const QPixmap& pixmap, bool stretch);
    void setFillBackground(bool fill, const QColor& color);
    void setBorder(bool border);

    // The persistent drawing layer, as large as the widget.
    QImage& drawing();
    void clearDrawing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QPixmap& shownPixmap();

    QPixmap m_pixmap;
    QPixmap m_disabledPixmap; // made from m_pixmap when first needed
    bool m_stretch = false;
    bool m_fill = false;
    bool m_border = false;
    QColor m_background;
    QImage m_drawing;
};

} // namespace forms
