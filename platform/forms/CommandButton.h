#pragma once

// A command button. Default makes Enter click it wherever the focus is (but in
// a multi-line text box or on another button), Cancel does the same for
// Escape; one button of a form holds each. Setting Value to true clicks it.

#include "platform/forms/Control.h"

namespace forms {

class CommandButton final : public Control {
public:
    CommandButton(Form& form, QString name);
    ~CommandButton() override;

    QString caption() const;
    void setCaption(const QString& caption);
    bool isDefault() const;
    void setDefault(bool isDefault);
    bool isCancel() const;
    void setCancel(bool isCancel);
    // Raises Click.
    void setValue(bool value);

    bool activatesOnReturn() const override { return true; }
    void performClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyColors() override;

private:
    QString m_caption;
    bool m_default = false;
    bool m_cancel = false;
};

} // namespace forms
