#include "platform/forms/ComboBox.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <QComboBox>
#include <QLineEdit>

namespace forms {

namespace {

constexpr std::int32_t TextPropertyReadOnly = 383;

} // namespace

ComboBox::ComboBox(Form& form, QString name)
    : Control(form, std::move(name))
{
}

ComboBox::~ComboBox() = default;

ComboStyle ComboBox::style() const
{
    touch();
    return m_style;
}

void ComboBox::setStyle(ComboStyle style)
{
    touch();
    m_style = style;
}

QString ComboBox::text() const
{
    touch();
    return m_text;
}

void ComboBox::setText(const QString& text)
{
    touch();
    if (m_style == ComboStyle::DropDownList) {
        const int found = static_cast<int>(m_items.indexOf(text));
        if (found < 0)
            raiseError(TextPropertyReadOnly, QStringLiteral("'Text' property is read-only"));
        setListIndex(found);
        return;
    }
    setTextRaisingChange(text);
}

void ComboBox::setTextRaisingChange(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->setEditText(text);
        m_updating = false;
    }
    change.raise(index());
}

void ComboBox::addItem(const QString& item, int index)
{
    touch();
    if (index > m_items.size() || index < -1)
        raiseError(errors::InvalidProcedureCall);
    const int at = index < 0 ? static_cast<int>(m_items.size()) : index;
    m_items.insert(at, item);
    if (m_listIndex >= at)
        ++m_listIndex;
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->insertItem(at, item);
        combo->setCurrentIndex(m_listIndex);
        if (m_style == ComboStyle::DropDownCombo)
            combo->setEditText(m_text);
        m_updating = false;
    }
}

void ComboBox::removeItem(int index)
{
    touch();
    if (index < 0 || index >= m_items.size())
        raiseError(errors::InvalidProcedureCall);
    m_items.removeAt(index);
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->removeItem(index);
        combo->setCurrentIndex(m_listIndex);
        if (m_style == ComboStyle::DropDownCombo)
            combo->setEditText(m_text);
        m_updating = false;
    }
}

void ComboBox::clear()
{
    touch();
    m_items.clear();
    m_listIndex = -1;
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->clear();
        m_updating = false;
    }
    setTextRaisingChange(QString());
}

QString ComboBox::list(int index) const
{
    touch();
    if (index < 0 || index >= m_items.size())
        return QString();
    return m_items.at(index);
}

int ComboBox::listCount() const
{
    touch();
    return static_cast<int>(m_items.size());
}

int ComboBox::listIndex() const
{
    touch();
    return m_listIndex;
}

void ComboBox::setListIndex(int index)
{
    touch();
    if (index < -1 || index >= m_items.size())
        raiseError(errors::InvalidPropertyValue);
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    m_text = index >= 0 ? m_items.at(index) : QString();
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->setCurrentIndex(index);
        if (m_style == ComboStyle::DropDownCombo)
            combo->setEditText(m_text);
        m_updating = false;
    }
    click.raise(this->index());
}

int ComboBox::selStart() const
{
    touch();
    if (auto* combo = qobject_cast<QComboBox*>(widget()); combo != nullptr && combo->lineEdit())
        return combo->lineEdit()->cursorPosition();
    return 0;
}

void ComboBox::setSelStart(int start)
{
    touch();
    if (start < 0)
        raiseError(errors::InvalidPropertyValue);
    if (auto* combo = qobject_cast<QComboBox*>(widget()); combo != nullptr && combo->lineEdit())
        combo->lineEdit()->setCursorPosition(std::min<int>(start, static_cast<int>(m_text.size())));
}

QWidget* ComboBox::createWidget(QWidget* parent)
{
    auto* combo = new ControlWidget<QComboBox>(*this, parent);
    const bool editable = m_style == ComboStyle::DropDownCombo;
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(m_items);
    combo->setCurrentIndex(m_listIndex);
    if (editable) {
        combo->setCompleter(nullptr);
        combo->setEditText(m_text);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [this](const QString& text) {
                             if (m_updating || text == m_text)
                                 return;
                             m_text = text;
                             runGuarded([this] { change.raise(index()); });
                         });
    }
    QObject::connect(combo, &QComboBox::activated, combo, [this](int picked) {
        if (m_updating)
            return;
        m_listIndex = picked;
        m_text = picked >= 0 && picked < m_items.size() ? m_items.at(picked) : QString();
        runGuarded([this] { click.raise(index()); });
    });
    return combo;
}

void ComboBox::resetKindProperties()
{
    setDefaultSize(1215, 315);
    setDefaultColors(vbWindowBackground, vbWindowText);
    m_style = ComboStyle::DropDownCombo;
    m_items.clear();
    m_text.clear();
    m_listIndex = -1;
}

void ComboBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const ComboBox&>(first);
    m_style = source.m_style;
    m_items = source.m_items;
    m_text = source.m_text;
    m_listIndex = source.m_listIndex;
    change = source.change;
}

void ComboBox::applyColors()
{
    Control::applyColors();
    if (QWidget* combo = widget())
        combo->setAutoFillBackground(false);
}

} // namespace forms
