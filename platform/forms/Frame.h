#pragma once

// A frame: a container whose children are placed in twips from its top-left
// corner and cut off at its edges. With a border it draws an etched box with
// its caption; without one it is a plain area of its back colour.

#include "platform/forms/Container.h"
#include "platform/forms/Control.h"
#include "platform/forms/Label.h"

namespace forms {

class Frame final : public Control, public Container {
public:
    Frame(Form& form, QString name);
    ~Frame() override;

    QString caption() const;
    void setCaption(const QString& caption);
    ControlBorder borderStyle() const;
    // Design only.
    void setBorderStyle(ControlBorder border);

    bool acceptsFocus() const override { return false; }
    bool synthesizesClick() const override { return true; }

    QWidget* clientWidget() override;
    Form& containerForm() override { return form(); }
    ScaleMapping scaleMapping() const override { return ScaleMapping{}; }
    bool isShownOnScreen() const override { return Control::isShownOnScreen(); }
    bool isEnabledForInput() const override { return Control::isEnabledForInput(); }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;

private:
    QString m_caption;
    ControlBorder m_border = ControlBorder::FixedSingle;
};

} // namespace forms
