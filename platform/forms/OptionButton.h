#pragma once

// An option button: of the option buttons in one container, at most one has
// Value true. Click is raised by the user's click and when code sets Value to
// true on a button that was false (which clears the others).

#include "platform/forms/Control.h"

namespace forms {

class OptionButton final : public Control {
public:
    OptionButton(Form& form, QString name);
    ~OptionButton() override;

    QString caption() const;
    void setCaption(const QString& caption);
    bool value() const;
    void setValue(bool value);

    void performClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;

private:
    QString m_caption;
    bool m_value = false;
};

} // namespace forms
