#pragma once

// A picture box: a container with its own coordinate system and a surface to
// draw on. Scale (x1, y1)-(x2, y2) gives it a user scale (y points up when
// y2 < y1); the controls inside it are placed in that scale. Circle and Cls
// draw on a persistent layer over the back colour and the picture (shown at
// its natural size), which survives repaints.

#include "platform/forms/Container.h"
#include "platform/forms/Control.h"
#include "platform/forms/Label.h"
#include "platform/forms/Picture.h"

#include <optional>

namespace forms {

enum class FillStyle { Solid = 0, Transparent = 1 };

class PictureWidget;

class PictureBox final : public Control, public Container {
public:
    PictureBox(Form& form, QString name);
    ~PictureBox() override;

    const Picture& picture() const;
    void setPicture(const Picture& picture);
    ControlBorder borderStyle() const;
    void setBorderStyle(ControlBorder border);
    bool autoRedraw() const;
    void setAutoRedraw(bool autoRedraw);
    FillStyle fillStyle() const;
    void setFillStyle(FillStyle style);
    OleColor fillColor() const;
    void setFillColor(OleColor color);
    int drawWidth() const;
    // Error 380 below 1.
    void setDrawWidth(int width);

    ScaleMode scaleMode() const;
    void setScaleMode(ScaleMode mode);
    double scaleLeft() const;
    double scaleTop() const;
    double scaleWidth() const;
    double scaleHeight() const;
    // Scale (x1, y1)-(x2, y2): the top-left corner is (x1, y1), the bottom-right (x2, y2).
    void scale(double x1, double y1, double x2, double y2);
    // Scale without arguments: back to twips.
    void resetScale();

    // A circle of the radius (in the horizontal scale) round (x, y), drawn in
    // color (ForeColor when none) with the pen DrawWidth and filled with
    // FillColor when FillStyle is solid.
    void circle(double x, double y, double radius, std::optional<OleColor> color = {});
    // Clears the drawing to the back colour.
    void cls();

    bool synthesizesClick() const override { return true; }
    QPointF mouseUnits(QPointF widgetPixels) const override;

    QWidget* clientWidget() override;
    Form& containerForm() override { return form(); }
    ScaleMapping scaleMapping() const override;
    bool isShownOnScreen() const override { return Control::isShownOnScreen(); }
    bool isEnabledForInput() const override { return Control::isEnabledForInput(); }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyColors() override;

private:
    PictureWidget* surface() const;
    double clientWidthTwips() const;
    double clientHeightTwips() const;

    Picture m_picture;
    ControlBorder m_border = ControlBorder::FixedSingle;
    bool m_autoRedraw = false;
    FillStyle m_fillStyle = FillStyle::Transparent;
    OleColor m_fillColor = vbBlack;
    int m_drawWidth = 1;
    ScaleMode m_scaleMode = ScaleMode::Twips;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_scaleWidth = 1;
    double m_scaleHeight = 1;
};

} // namespace forms
