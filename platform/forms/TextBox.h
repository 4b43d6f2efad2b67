#pragma once

// A text box: single-line (optionally showing a password character and
// limited to MaxLength typed characters) or multi-line (chosen at design time;
// lines end in CR LF in its Text).
//
// Change is raised whenever the text changes, by the user or by code setting
// Text (setting the text it already has raises nothing). MaxLength limits what
// the user types or pastes; code may set a longer text. Of what the user
// pastes or drops, the characters that the ANSI code page cannot carry are
// left out (AnsiTextValidator.h). SelStart, SelLength
// and SelText count CR LF as two characters, as the Text does.

#include "platform/forms/Control.h"
#include "platform/forms/Label.h"

namespace forms {

enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

class TextBox final : public Control {
public:
    TextBox(Form& form, QString name);
    ~TextBox() override;

    QString text() const;
    void setText(const QString& text);
    int maxLength() const;
    void setMaxLength(int length);
    QString passwordChar() const;
    void setPasswordChar(const QString& character);
    Alignment alignment() const;
    void setAlignment(Alignment alignment);
    bool isLocked() const;
    void setLocked(bool locked);
    ControlBorder borderStyle() const;
    void setBorderStyle(ControlBorder border);
    // Design only.
    bool isMultiLine() const;
    void setMultiLine(bool multiLine);
    ScrollBars scrollBars() const;
    void setScrollBars(ScrollBars bars);
    bool hideSelection() const;
    void setHideSelection(bool hide);

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text);

    Event<> change;

    bool wantsReturnKey() const override { return m_multiLine; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void widgetCreated() override;

private:
    void applyEditProperties();
    void userEdited(const QString& widgetText);
    int cursorPosition() const;
    int anchorPosition() const;
    void select(int start, int length);

    QString m_text;
    int m_maxLength = 0;
    QString m_passwordChar;
    Alignment m_alignment = Alignment::LeftJustify;
    bool m_locked = false;
    ControlBorder m_border = ControlBorder::FixedSingle;
    bool m_multiLine = false;
    ScrollBars m_scrollBars = ScrollBars::None;
    bool m_hideSelection = true;
    bool m_settingText = false;
};

} // namespace forms
