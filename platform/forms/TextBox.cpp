/*
 * Holds a text box's properties in members and mirrors them onto a QLineEdit or a QPlainTextEdit
 * while one exists. Text set by code goes from setText to the widget, the user's edits come back
 * through userEdited, and both paths store m_text before they raise change. The caret and the
 * selection live in the widget alone, so without one they read as 0. Property setters that affect
 * a live widget go through applyEditProperties, which also runs once the widget is created.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/AnsiTextValidator.h"
#include "platform/forms/ControlWidget.h"
#include "platform/forms/CrLfText.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace forms {

namespace {

// A multi-line box takes what is pasted or dropped into it in the code page too.
class MultiLineWidget final : public ControlWidget<QPlainTextEdit> {
public:
    MultiLineWidget(Control& control, QWidget* parent)
        : ControlWidget<QPlainTextEdit>(control, parent)
    {
    }

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        // Only plain text is passed on; other formats in the source are dropped.
        QMimeData kept;
        kept.setText(ansiCharactersOf(source->text()));
        ControlWidget<QPlainTextEdit>::insertFromMimeData(&kept);
    }
};

} // namespace

TextBox::TextBox(Form& form, QString name)
    : Control(form, std::move(name))
{
}

TextBox::~TextBox() = default;

QString TextBox::text() const
{
    touch();
    return m_text;
}

void TextBox::setText(const QString& text)
{
    touch();
    if (text == m_text)
        return;
    m_text = text;
    // setPlainText emits textChanged. The flag keeps that signal from being taken for a user's
    // edit, which could store a converted text over m_text and raise change twice.
    m_settingText = true;
    if (auto* line = qobject_cast<QLineEdit*>(widget()))
        line->setText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget()))
        edit->setPlainText(toEditorText(text));
    m_settingText = false;
    // Comes after the widget is updated and the flag cleared, so a handler reads the new text and
    // may set another.
    change.raise(index());
}

int TextBox::maxLength() const
{
    touch();
    return m_maxLength;
}

void TextBox::setMaxLength(int length)
{
    touch();
    if (length < 0)
        raiseError(errors::InvalidPropertyValue);
    // A text already longer than the new limit is kept as it is.
    m_maxLength = length;
    applyEditProperties();
}

QString TextBox::passwordChar() const
{
    touch();
    return m_passwordChar;
}

void TextBox::setPasswordChar(const QString& character)
{
    touch();
    // Keeps the first UTF-16 unit: "**" becomes "*", and an empty string turns masking off.
    m_passwordChar = character.left(1);
    applyEditProperties();
}

Alignment TextBox::alignment() const
{
    touch();
    return m_alignment;
}

void TextBox::setAlignment(Alignment alignment)
{
    touch();
    m_alignment = alignment;
    applyEditProperties();
}

bool TextBox::isLocked() const
{
    touch();
    return m_locked;
}

void TextBox::setLocked(bool locked)
{
    touch();
    m_locked = locked;
    applyEditProperties();
}

ControlBorder TextBox::borderStyle() const
{
    touch();
    return m_border;
}

void TextBox::setBorderStyle(ControlBorder border)
{
    touch();
    m_border = border;
    applyEditProperties();
}

bool TextBox::isMultiLine() const
{
    touch();
    return m_multiLine;
}

void TextBox::setMultiLine(bool multiLine)
{
    touch();
    // createWidget reads this to choose the widget's kind, so it has to be set before the widget
    // is made.
    m_multiLine = multiLine;
}

ScrollBars TextBox::scrollBars() const
{
    touch();
    return m_scrollBars;
}

void TextBox::setScrollBars(ScrollBars bars)
{
    touch();
    m_scrollBars = bars;
    applyEditProperties();
}

bool TextBox::hideSelection() const
{
    touch();
    return m_hideSelection;
}

void TextBox::setHideSelection(bool hide)
{
    touch();
    m_hideSelection = hide;
}

int TextBox::cursorPosition() const
{
    if (auto* line = qobject_cast<QLineEdit*>(widget()))
        return line->cursorPosition();
    // The editor counts a line end as one character, the Text as two: in "ab", CR LF, "cd" the
    // caret before "c" is at 3 in the editor and at 4 here.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget()))
        return toTextPosition(edit->toPlainText(), edit->textCursor().position());
    return 0;
}

int TextBox::anchorPosition() const
{
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        if (!line->hasSelectedText())
            return line->cursorPosition();
        // QLineEdit does not tell its anchor, so it is taken as the end of the selection where the
        // caret is not. With characters 2 to 5 selected, a caret at 2 gives 2 + 3 = 5, and a caret
        // at 5 gives 2.
        const int start = line->selectionStart();
        return line->cursorPosition() == start ? start + static_cast<int>(line->selectedText().size())
                                               : start;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget()))
        return toTextPosition(edit->toPlainText(), edit->textCursor().anchor());
    return 0;
}

int TextBox::selStart() const
{
    touch();
    // The user may select backwards: caret 2 with anchor 5 still gives start 2 and length 3.
    return std::min(cursorPosition(), anchorPosition());
}

int TextBox::selLength() const
{
    touch();
    return std::abs(cursorPosition() - anchorPosition());
}

void TextBox::setSelStart(int start)
{
    touch();
    if (start < 0)
        raiseError(errors::InvalidPropertyValue);
    // A start past the end is moved to the end, and any selection collapses to a caret.
    select(std::min<int>(start, static_cast<int>(m_text.size())), 0);
}

void TextBox::setSelLength(int length)
{
    touch();
    if (length < 0)
        raiseError(errors::InvalidPropertyValue);
    const int start = selStart();
    // Cut so that the selection ends within the text: with 10 characters and start 7, a length of
    // 5 becomes 3.
    select(start, std::min<int>(length, static_cast<int>(m_text.size()) - start));
}

QString TextBox::selText() const
{
    touch();
    return m_text.mid(selStart(), selLength());
}

void TextBox::setSelText(const QString& text)
{
    touch();
    const int start = selStart();
    QString replaced = m_text;
    replaced.replace(start, selLength(), text);
    // Setting the text loses the selection, so the caret is placed afterwards, behind the inserted
    // text: "xy" put in at 2 leaves it at 4. Change is raised before that move. If the text comes
    // out the same, no Change is raised but the caret still moves.
    setText(replaced);
    select(start + static_cast<int>(text.size()), 0);
}

// Puts the anchor at start and the caret at start + length, both counted as in the Text. Callers
// limit them to the text's length first. Without a widget nothing is remembered.
void TextBox::select(int start, int length)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        if (length == 0)
            line->setCursorPosition(start);
        else
            line->setSelection(start, length);
        return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget())) {
        const QString shown = edit->toPlainText();
        // textCursor returns a copy, so nothing shows until setTextCursor. The first setPosition
        // moves anchor and caret together, the second the caret alone.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(toEditorPosition(shown, start, InsideCrLf::After));
        cursor.setPosition(toEditorPosition(shown, start + length, InsideCrLf::After),
                           QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
}

QWidget* TextBox::createWidget(QWidget* parent)
{
    if (m_multiLine) {
        auto* edit = new MultiLineWidget(*this, parent);
        // Filled before the signal is connected, so creating the widget raises no Change.
        edit->setPlainText(toEditorText(m_text));
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
            if (!m_settingText)
                userEdited(toCrLfText(edit->toPlainText()));
        });
        return edit;
    }
    auto* line = new ControlWidget<QLineEdit>(*this, parent);
    line->setText(m_text);
    // setText leaves the caret at the end, which would scroll a long text to its tail.
    line->setCursorPosition(0);
    // Unlike textChanged, textEdited is not emitted for setText, so m_settingText need not be
    // checked here.
    QObject::connect(line, &QLineEdit::textEdited, line,
                     [this](const QString& text) { userEdited(text); });
    return line;
}

void TextBox::widgetCreated()
{
    applyEditProperties();
}

void TextBox::userEdited(const QString& widgetText)
{
    // textChanged may also come for a change of format alone; an equal text stops here.
    if (widgetText == m_text)
        return;
    m_text = widgetText;
    // Called from a Qt signal, so a handler's error must end here. setText raises change
    // unguarded, which leaves the error to the code that set the text.
    runGuarded([this] { change.raise(index()); });
}

// Writes all the edit properties at once, whichever of them changed. Without a widget both casts
// give null and the values wait in the members until widgetCreated.
void TextBox::applyEditProperties()
{
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        // setValidator does not delete the validator it replaces; as a child of the line edit, an
        // old one would otherwise stay for each property change.
        delete line->validator();
        // Code may set a longer text: the validator holds only what the user puts in.
        line->setValidator(new AnsiTextValidator(m_maxLength, line));
        line->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        // The style sheet takes the character as a number: "*" is written as 42.
        line->setStyleSheet(m_passwordChar.isEmpty()
                                ? QString()
                                : QStringLiteral("QLineEdit { lineedit-password-character: %1 }")
                                      .arg(m_passwordChar.at(0).unicode()));
        Qt::Alignment alignment = Qt::AlignLeft;
        if (m_alignment == Alignment::RightJustify)
            alignment = Qt::AlignRight;
        else if (m_alignment == Alignment::Center)
            alignment = Qt::AlignHCenter;
        line->setAlignment(alignment | Qt::AlignVCenter);
        line->setReadOnly(m_locked);
        line->setFrame(m_border == ControlBorder::FixedSingle);
        return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget())) {
        edit->setReadOnly(m_locked);
        edit->setFrameShape(m_border == ControlBorder::FixedSingle ? QFrame::StyledPanel
                                                                   : QFrame::NoFrame);
        const bool vertical = m_scrollBars == ScrollBars::Vertical || m_scrollBars == ScrollBars::Both;
        const bool horizontal =
            m_scrollBars == ScrollBars::Horizontal || m_scrollBars == ScrollBars::Both;
        edit->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
        // Lines run on only where a horizontal bar can reach them; otherwise they wrap at the
        // widget's width.
        edit->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
}

void TextBox::resetKindProperties()
{
    setDefaultSize(1215, 285);
    setDefaultColors(vbWindowBackground, vbWindowText);
    // The members are written directly, not through the setters, so a reset raises no Change and
    // leaves an existing widget alone.
    m_text.clear();
    m_maxLength = 0;
    m_passwordChar.clear();
    m_alignment = Alignment::LeftJustify;
    m_locked = false;
    m_border = ControlBorder::FixedSingle;
    m_multiLine = false;
    m_scrollBars = ScrollBars::None;
    m_hideSelection = true;
}

void TextBox::copyKindProperties(const Control& first)
{
    // The cast is unchecked: first must be a TextBox.
    const auto& source = static_cast<const TextBox&>(first);
    m_text = source.m_text;
    m_maxLength = source.m_maxLength;
    m_passwordChar = source.m_passwordChar;
    m_alignment = source.m_alignment;
    m_locked = source.m_locked;
    m_border = source.m_border;
    m_multiLine = source.m_multiLine;
    m_scrollBars = source.m_scrollBars;
    m_hideSelection = source.m_hideSelection;
    change = source.change;
}

} // namespace forms
