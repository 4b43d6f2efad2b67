#pragma once

// An image: shows a picture, stretched to the control when Stretch is on;
// without Stretch the control takes the picture's size. It never takes the
// focus; a disabled image raises no Click, MouseDown, MouseUp or MouseMove.

#include "platform/forms/Control.h"
#include "platform/forms/Label.h"
#include "platform/forms/Picture.h"

namespace forms {

class Image final : public Control {
public:
    Image(Form& form, QString name);
    ~Image() override;

    const Picture& picture() const;
    void setPicture(const Picture& picture);
    bool stretch() const;
    void setStretch(bool stretch);
    ControlBorder borderStyle() const;
    void setBorderStyle(ControlBorder border);

    bool acceptsFocus() const override { return false; }
    bool synthesizesClick() const override { return true; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyColors() override;

private:
    void applyPicture();
    void fitToPicture();

    Picture m_picture;
    bool m_stretch = false;
    ControlBorder m_border = ControlBorder::None;
};

} // namespace forms
