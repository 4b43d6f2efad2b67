#pragma once

// A check box with the values 0 (cleared), 1 (checked) and 2 (greyed). A
// click by the user checks a cleared or greyed box and clears a checked one.
// Click is raised by the user's click and when code changes Value.

#include "platform/forms/Control.h"
#include "platform/forms/Label.h"

namespace forms {

class CheckBox final : public Control {
public:
    CheckBox(Form& form, QString name);
    ~CheckBox() override;

    QString caption() const;
    void setCaption(const QString& caption);
    int value() const;
    // Error 380 outside 0..2.
    void setValue(int value);
    // RightJustify puts the caption left of the box.
    Alignment alignment() const;
    void setAlignment(Alignment alignment);

    void performClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;

private:
    void applyValue();

    QString m_caption;
    int m_value = 0;
    Alignment m_alignment = Alignment::LeftJustify;
};

} // namespace forms
