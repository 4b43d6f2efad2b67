/*
 * A push button whose clicks, from the user, from Value or from performClick, all end in the same
 * Click event. The form records which button is the default and which the cancel button;
 * setDefault and setCancel keep that record and the buttons' own flags in step, so a button taking
 * a role strips the previous holder of it.
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/Form.h"
#include "platform/forms/UnhandledError.h"

#include <QPushButton>

namespace forms {

CommandButton::CommandButton(Form& form, QString name)
    : Control(form, std::move(name))
{
}

CommandButton::~CommandButton() = default;

QString CommandButton::caption() const
{
    touch();
    return m_caption;
}

void CommandButton::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
    if (auto* button = qobject_cast<QPushButton*>(widget()))
        button->setText(caption);
}

bool CommandButton::isDefault() const
{
    touch();
    return m_default;
}

void CommandButton::setDefault(bool isDefault)
{
    touch();
    Control* previous = form().defaultButton();
    // The previous holder steps down through its own setDefault, which also clears its widget's
    // mark and the form's record, before this button is entered. The cast relies on only command
    // buttons being recorded there.
    if (isDefault && previous != nullptr && previous != this)
        static_cast<CommandButton*>(previous)->setDefault(false);
    m_default = isDefault;
    if (isDefault)
        form().setDefaultButton(this);
    else if (form().defaultButton() == this)
        form().setDefaultButton(nullptr);
    if (auto* button = qobject_cast<QPushButton*>(widget()))
        button->setDefault(isDefault);
}

bool CommandButton::isCancel() const
{
    touch();
    return m_cancel;
}

void CommandButton::setCancel(bool isCancel)
{
    touch();
    Control* previous = form().cancelButton();
    if (isCancel && previous != nullptr && previous != this)
        static_cast<CommandButton*>(previous)->m_cancel = false;
    m_cancel = isCancel;
    if (isCancel)
        form().setCancelButton(this);
    else if (form().cancelButton() == this)
        form().setCancelButton(nullptr);
}

void CommandButton::setValue(bool value)
{
    touch();
    // Nothing is stored: true acts as a click, false does nothing.
    if (value)
        click.raise(index());
}

void CommandButton::performClick()
{
    click.raise(index());
}

QWidget* CommandButton::createWidget(QWidget* parent)
{
    auto* button = new ControlWidget<QPushButton>(*this, m_caption, parent);
    // Enter and Escape are the form's business (InputRouting.h).
    button->setAutoDefault(false);
    button->setDefault(m_default);
    QObject::connect(button, &QPushButton::clicked, button,
                     [this] { runGuarded([this] { click.raise(index()); }); });
    return button;
}

void CommandButton::resetKindProperties()
{
    setDefaultSize(1215, 375);
    m_caption.clear();
    m_default = false;
    m_cancel = false;
}

void CommandButton::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const CommandButton&>(first);
    // Default and cancel stay behind, since the form records one button for each and a copy would
    // be a second claimant.
    m_caption = source.m_caption;
}

void CommandButton::applyColors()
{
    // A standard button keeps the desktop's colours.
}

} // namespace forms
