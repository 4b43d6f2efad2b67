#pragma once

// A line from (X1, Y1) to (X2, Y2) in its container's units. It draws over
// nothing but itself and lets the mouse through to what lies below.

#include "platform/forms/Control.h"

namespace forms {

class Line final : public Control {
public:
    Line(Form& form, QString name);
    ~Line() override;

    double x1() const;
    double y1() const;
    double x2() const;
    double y2() const;
    void setX1(double x);
    void setY1(double y);
    void setX2(double x);
    void setY2(double y);
    OleColor borderColor() const;
    void setBorderColor(OleColor color);
    int borderWidth() const;
    // Error 380 below 1.
    void setBorderWidth(int width);

    bool acceptsFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyGeometry() override;
    void applyColors() override;
    void applyFont() override {}

private:
    double m_x1 = 0; // twips in the container
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    OleColor m_borderColor = vbWindowText;
    int m_borderWidth = 1;
};

} // namespace forms
