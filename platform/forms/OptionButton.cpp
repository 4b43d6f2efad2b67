#include "platform/forms/OptionButton.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/UnhandledError.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace forms {

namespace {

// The option buttons of one container exclude each other, and only they: Qt's
// own exclusivity would also take in the buttons of frames inside it.
QButtonGroup& groupOf(QWidget& container)
{
    static const QString name = QStringLiteral("forms_option_buttons");
    auto* group = container.findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
    if (group == nullptr) {
        group = new QButtonGroup(&container);
        group->setObjectName(name);
    }
    return *group;
}

} // namespace

OptionButton::OptionButton(Form& form, QString name)
    : Control(form, std::move(name))
{
}

OptionButton::~OptionButton() = default;

QString OptionButton::caption() const
{
    touch();
    return m_caption;
}

void OptionButton::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
    if (auto* button = qobject_cast<QRadioButton*>(widget()))
        button->setText(caption);
}

bool OptionButton::value() const
{
    touch();
    // The other buttons of the container clear this one in the widget.
    if (auto* button = qobject_cast<QRadioButton*>(widget()))
        return button->isChecked();
    return m_value;
}

void OptionButton::setValue(bool value)
{
    touch();
    const bool was = this->value();
    m_value = value;
    if (auto* button = qobject_cast<QRadioButton*>(widget())) {
        // The checked button of an exclusive group can only be cleared with exclusivity off.
        QButtonGroup* group = button->group();
        if (group != nullptr && !value)
            group->setExclusive(false);
        button->setChecked(value);
        if (group != nullptr)
            group->setExclusive(true);
    }
    if (value && !was)
        click.raise(index());
}

void OptionButton::performClick()
{
    setValue(true);
}

QWidget* OptionButton::createWidget(QWidget* parent)
{
    auto* button = new ControlWidget<QRadioButton>(*this, m_caption, parent);
    button->setAutoExclusive(false);
    groupOf(*parent).addButton(button);
    button->setChecked(m_value);
    QObject::connect(button, &QRadioButton::clicked, button, [this, button] {
        m_value = button->isChecked();
        runGuarded([this] { click.raise(index()); });
    });
    return button;
}

void OptionButton::resetKindProperties()
{
    setDefaultSize(1215, 255);
    m_caption.clear();
    m_value = false;
}

void OptionButton::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const OptionButton&>(first);
    m_caption = source.m_caption;
    m_value = false;
}

} // namespace forms
