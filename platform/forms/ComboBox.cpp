/*
 * Holds style, text and selection as the control's own state, with a Qt combo box as its view
 * while one exists. Changes by code reach the widget through setText and the overridden list
 * hooks; the user's typing and picking come back through the signals connected in createWidget.
 * m_updating is set while the hooks and setTextRaisingChange alter the widget, and the signal
 * handlers return at once when they find it set.
 */
#include "platform/forms/ComboBox.h"

#include "platform/forms/AnsiTextValidator.h"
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
    : ListControl(form, std::move(name))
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
    // Only stored: createWidget reads it once to build the widget, so a later change does not
    // alter a widget already there.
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
        // The match is exact, case included, and among equal entries the first is picked.
        const int found = static_cast<int>(items().indexOf(text));
        if (found < 0)
            raiseError(TextPropertyReadOnly, QStringLiteral("'Text' property is read-only"));
        setListIndex(found);
        return;
    }
    setTextRaisingChange(text);
}

void ComboBox::setTextRaisingChange(const QString& text)
{
    // The same text again raises no Change. Otherwise field and widget are both up to date before
    // Change is raised, so a handler reads the new text.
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

void ComboBox::itemInserted(int at, const QString& item)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->insertItem(at, item);
        // Qt moves its own selection when the list changes; an empty box, for one, selects the
        // first entry it gets. The control's index is put back over that.
        restoreSelection(*combo);
        m_updating = false;
    }
}

void ComboBox::itemRemoved(int at)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->removeItem(at);
        restoreSelection(*combo);
        m_updating = false;
    }
}

void ComboBox::itemsCleared()
{
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        combo->clear();
        m_updating = false;
    }
    setTextRaisingChange(QString());
}

void ComboBox::listIndexChanged()
{
    // The text follows the selected entry without a Change.
    m_text = itemAt(selectedIndex());
    if (auto* combo = qobject_cast<QComboBox*>(widget())) {
        m_updating = true;
        restoreSelection(*combo);
        m_updating = false;
    }
}

void ComboBox::restoreSelection(QComboBox& combo)
{
    // The index goes first, because setting it overwrites the edit line with the entry's text.
    // Typed text that matches no entry would be lost if it were not written back afterwards.
    combo.setCurrentIndex(selectedIndex());
    if (m_style == ComboStyle::DropDownCombo)
        combo.setEditText(m_text);
}

int ComboBox::selStart() const
{
    touch();
    // A drop-down list has no line edit, so its position reads 0, as it does without a widget.
    if (auto* combo = qobject_cast<QComboBox*>(widget()); combo != nullptr && combo->lineEdit())
        return combo->lineEdit()->cursorPosition();
    return 0;
}

void ComboBox::setSelStart(int start)
{
    touch();
    if (start < 0)
        raiseError(errors::InvalidPropertyValue);
    // A start past the end is cut to the text's length: 9 in a text of 5 characters gives 5.
    // Without a line edit nothing is kept.
    if (auto* combo = qobject_cast<QComboBox*>(widget()); combo != nullptr && combo->lineEdit())
        combo->lineEdit()->setCursorPosition(std::min<int>(start, static_cast<int>(m_text.size())));
}

QWidget* ComboBox::createWidget(QWidget* parent)
{
    auto* combo = new ControlWidget<QComboBox>(*this, parent);
    const bool editable = m_style == ComboStyle::DropDownCombo;
    combo->setEditable(editable);
    // Otherwise Qt would add typed text to its own list on Return, and the widget would no longer
    // match items().
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items());
    combo->setCurrentIndex(selectedIndex());
    if (editable) {
        // An editable Qt combo box completes typed text by default. This must follow setEditable,
        // which creates the line edit that the completer, the validator and the connection below
        // belong to.
        combo->setCompleter(nullptr);
        combo->setEditText(m_text);
        combo->setValidator(new AnsiTextValidator(0, combo));
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [this](const QString& text) {
                             if (m_updating || text == m_text)
                                 return;
                             m_text = text;
                             runGuarded([this] { change.raise(index()); });
                         });
    }
    // Emitted for the user's picks only, also when the current entry is picked again, so that
    // raises Click too. Index and text are stored first; a pick raises no Change.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int picked) {
        if (m_updating)
            return;
        setSelectedIndex(picked);
        m_text = itemAt(picked);
        runGuarded([this] { click.raise(index()); });
    });
    return combo;
}

void ComboBox::resetKindProperties()
{
    setDefaultSize(1215, 315);
    setDefaultColors(vbWindowBackground, vbWindowText);
    m_style = ComboStyle::DropDownCombo;
    resetItems();
    // Cleared directly, not through setTextRaisingChange, so a reset raises no Change.
    m_text.clear();
}

void ComboBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const ComboBox&>(first);
    m_style = source.m_style;
    copyItems(source);
    m_text = source.m_text;
    change = source.change;
}

void ComboBox::applyColors()
{
    Control::applyColors();
    if (QWidget* combo = widget())
        combo->setAutoFillBackground(false);
}

} // namespace forms
