/*
 * Keeps caption, value and alignment in the control's own fields and mirrors them into a Qt check
 * box while there is one. A change by code runs from setValue through applyValue to the widget; a
 * user's click runs the other way, from the clicked signal into m_value. Qt does not emit clicked
 * for setCheckState, so a change by code raises Click once.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <QCheckBox>

namespace forms {

namespace {

class CheckBoxWidget final : public ControlWidget<QCheckBox> {
public:
    CheckBoxWidget(Control& control, const QString& caption, QWidget* parent)
        : ControlWidget<QCheckBox>(control, caption, parent)
    {
    }

protected:
    // Qt asks for this step at a user's click. It never lands on greyed: cleared and greyed become
    // checked, checked becomes cleared.
    void nextCheckState() override
    {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

// Qt numbers greyed 1 and checked 2, the reverse of the values here, so a plain cast would swap
// the two.
Qt::CheckState toCheckState(int value)
{
    if (value == 1)
        return Qt::Checked;
    if (value == 2)
        return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

int toValue(Qt::CheckState state)
{
    if (state == Qt::Checked)
        return 1;
    if (state == Qt::PartiallyChecked)
        return 2;
    return 0;
}

} // namespace

CheckBox::CheckBox(Form& form, QString name)
    : Control(form, std::move(name))
{
}

CheckBox::~CheckBox() = default;

QString CheckBox::caption() const
{
    touch();
    return m_caption;
}

void CheckBox::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
    if (auto* box = qobject_cast<QCheckBox*>(widget()))
        box->setText(caption);
}

int CheckBox::value() const
{
    touch();
    return m_value;
}

void CheckBox::setValue(int value)
{
    touch();
    if (value < 0 || value > 2)
        raiseError(errors::InvalidPropertyValue);
    // Setting the value it already has raises no Click, which also ends the recursion when a Click
    // handler sets the same value again.
    if (value == m_value)
        return;
    m_value = value;
    applyValue();
    click.raise(index());
}

Alignment CheckBox::alignment() const
{
    touch();
    return m_alignment;
}

void CheckBox::setAlignment(Alignment alignment)
{
    touch();
    m_alignment = alignment;
    if (QWidget* box = widget())
        box->setLayoutDirection(alignment == Alignment::RightJustify ? Qt::RightToLeft
                                                                     : Qt::LeftToRight);
}

void CheckBox::performClick()
{
    // The new value always differs from the old (0 and 2 give 1, 1 gives 0), so setValue always
    // gets as far as raising Click.
    setValue(m_value == 1 ? 0 : 1);
}

void CheckBox::applyValue()
{
    if (auto* box = qobject_cast<QCheckBox*>(widget())) {
        box->setTristate(m_value == 2);
        box->setCheckState(toCheckState(m_value));
    }
}

QWidget* CheckBox::createWidget(QWidget* parent)
{
    auto* box = new CheckBoxWidget(*this, m_caption, parent);
    box->setLayoutDirection(m_alignment == Alignment::RightJustify ? Qt::RightToLeft
                                                                   : Qt::LeftToRight);
    box->setTristate(m_value == 2);
    box->setCheckState(toCheckState(m_value));
    QObject::connect(box, &QCheckBox::clicked, box, [this, box] {
        // Stored before Click is raised, so that a handler reads the new value. The click has left
        // the greyed state, so the third state is switched off again.
        m_value = toValue(box->checkState());
        box->setTristate(false);
        runGuarded([this] { click.raise(index()); });
    });
    return box;
}

void CheckBox::resetKindProperties()
{
    setDefaultSize(1215, 255);
    m_caption.clear();
    m_value = 0;
    m_alignment = Alignment::LeftJustify;
}

void CheckBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const CheckBox&>(first);
    m_caption = source.m_caption;
    m_value = source.m_value;
    m_alignment = source.m_alignment;
}

} // namespace forms
