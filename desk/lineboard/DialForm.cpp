/*
 * Turns keypad clicks, typed characters and Redial into single dial keys and keeps the number box
 * in step with them. These three handlers run their work through RunLineBoardCommand and share
 * sendDialKey and markSelectedLineOutgoing. The change handler only cleans the text in the box and
 * sends nothing. On closing, StoreNumber moves the number into m_redialNumbers, a member of the
 * form that refills the list at the next load.
 */
#include "desk/lineboard/DialForm.h"

#include "desk/lineboard/LineBoardCommand.h"
#include "desk/session/CentreOnScreen.h"
#include "desk/session/DeskContext.h"
#include "desk/session/ScoraLink.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

namespace {

constexpr double keyWidth = 855;
constexpr double keyHeight = 555;
constexpr double keyGap = 60;
constexpr double keypadLeft = 120;
constexpr double keypadTop = 600;
// The virtual-key code of Escape.
constexpr int KeyEscape = 27;

} // namespace

DialForm::DialForm(DeskContext& desk)
    : forms::Form(QStringLiteral("DialForm"))
    , m_desk(desk) {}

DialForm::~DialForm() = default;

void DialForm::design() {
    setCaption(tr("Dial"));
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    // Escape closes the pad as its close box does.
    setKeyPreview(true);
    // Wider than first designed, for the longer captions of the translated builds.
    setWidth(4500);
    setHeight(3495);

    lblPhoneNo.setCaption(tr("Phone Number:"));
    lblPhoneNo.setAlignment(forms::Alignment::RightJustify);
    // Two lines fit above the keypad for the translations that wrap.
    lblPhoneNo.move(120, 180, 1335, 405);
    PhoneNoCombo.setStyle(forms::ComboStyle::DropDownCombo);
    PhoneNoCombo.setToolTipText(tr("Type the number you wish to dial or use the keypad."));
    PhoneNoCombo.move(1500, 120, 2790, 315);

    designKeypad();
    // The first free column after three keys: 120 + 3 * 915 = 2865. The width of 1425 ends the
    // button at 4290, flush with the number box.
    const double redialLeft = keypadLeft + 3 * (keyWidth + keyGap);
    RedialButton.setCaption(tr("Redial"));
    RedialButton.move(redialLeft, keypadTop, 4290 - redialLeft, keyHeight);

    PhButton.setHandler(&forms::CommandButton::click, [this](int Index) { PhButton_Click(Index); });
    PhoneNoCombo.keyPress = [this](int& KeyAscii) {
        PhoneNoCombo_KeyPress(KeyAscii);
    };
    PhoneNoCombo.change = [this] {
        PhoneNoCombo_Change();
    };
    RedialButton.click = [this] {
        RedialButton_Click();
    };
}

void DialForm::designKeypad() {
    // Four rows of three, as on a telephone: 1 2 3 / 4 5 6 / 7 8 9 / * 0 #.
    const struct {
        int index;
        const char* caption;
    } keys[12] = {
        {1, "    1           "}, {2, "  2  ABC"}, {3, " 3  DEF"}, {4, "  4 GHI"},
        {5, " 5  JKL"},          {6, " 6 MNO"},   {7, " 7 PQRS"}, {8, " 8 TUV"},
        {9, "9 WXYZ"},           {10, "*"},       {0, "0"},       {11, "#"},
    };
    for (int place = 0; place < 12; ++place) {
        // The place sets the position, the index the control: "0" is index 0 at place 10, so it
        // lands in row 3, column 1, at 1035, 2445.
        forms::CommandButton& key = PhButton[keys[place].index];
        key.setCaption(QString::fromLatin1(keys[place].caption));
        const bool star = keys[place].index == 10;
        key.setFontName(star ? QStringLiteral("Arial Black") : QStringLiteral("Arial"));
        key.setFontSize(star ? 12 : 9);
        key.setFontBold(true);
        key.move(keypadLeft + (place % 3) * (keyWidth + keyGap),
                 keypadTop + (place / 3) * (keyHeight + keyGap), keyWidth, keyHeight);
    }
}

void DialForm::onLoad() {
    m_dialPadOpen = true;
    fillRedialList();
    centreOnScreen(*this);
}

void DialForm::onKeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != KeyEscape)
        return;
    KeyCode = 0;
    unload();
}

// Leaves cancel alone, so it does not hold up the closing; a number still in the box is stored.
void DialForm::onUnload(int& cancel) {
    (void)cancel;
    m_dialPadOpen = false;
    StoreNumber();
}

void DialForm::StoreNumber() {
    const QString number = PhoneNoCombo.text();
    if (number.isEmpty())
        return;
    PushRedialNumber(m_redialNumbers, number);
    // fillRedialList only appends, so the old entries must go first or they would appear twice.
    PhoneNoCombo.clear();
    fillRedialList();
}

void DialForm::fillRedialList() {
    for (const QString& number : m_redialNumbers) {
        // Unused places in the list are empty strings and get no entry.
        if (!number.isEmpty())
            PhoneNoCombo.addItem(number);
    }
}

void DialForm::PhButton_Click(int Index) {
    const QChar key = DialKeyOfButton(Index);
    if (key.isNull())
        return;
    // The lambda captures by reference, so it has to finish before the handler returns. With 30
    // characters in the box a key is neither sent nor shown.
    RunLineBoardCommand(m_desk.window, [&] {
        if (PhoneNoCombo.text().size() < MaxDialNumberLength) {
            sendDialKey(key);
            markSelectedLineOutgoing();
            PhoneNoCombo.setText(PhoneNoCombo.text() + key);
        }
        focusNumberEnd();
    });
}

// Unlike a keypad click, a typed character is not appended here: the box inserts it itself when
// KeyAscii is left unchanged.
void DialForm::PhoneNoCombo_KeyPress(int& KeyAscii) {
    const QChar key(static_cast<char16_t>(KeyAscii));
    RunLineBoardCommand(m_desk.window, [&] {
        // Backspace and Ctrl+V are no dial keys either; Delete raises no key press.
        const bool accepted =
            IsDialCharacter(key) && PhoneNoCombo.text().size() < MaxDialNumberLength;
        if (!accepted)
            KeyAscii = 0;
        // An accepted character always goes to the end of the number.
        focusNumberEnd();
        if (accepted) {
            markSelectedLineOutgoing();
            sendDialKey(key);
        }
    });
}

void DialForm::PhoneNoCombo_Change() {
    const QString text = PhoneNoCombo.text();
    const QString number = DialableNumber(text);
    // Text that is already clean ends here, which also stops the recursion if setText raises
    // change again. Pasting "12-34" leaves "1234".
    if (number == text)
        return;
    PhoneNoCombo.setText(number);
    PhoneNoCombo.setSelStart(static_cast<int>(number.size()));
}

void DialForm::RedialButton_Click() {
    RunLineBoardCommand(m_desk.window, [&] {
        QString number = PhoneNoCombo.text();
        // The text in the box wins; the list is asked only when the box is empty, and its entry 0
        // is the number stored last.
        if (number.isEmpty()) {
            if (PhoneNoCombo.listCount() == 0)
                return;
            number = PhoneNoCombo.list(0);
            PhoneNoCombo.setText(number);
        }
        markSelectedLineOutgoing();
        if (number.size() > MaxDialNumberLength)
            return;
        // A refused key ends the redial: the rest of the number is not sent.
        for (QChar key : number) {
            if (IsDialCharacter(key))
                sendDialKey(key);
        }
    });
}

void DialForm::sendDialKey(QChar key) {
    // The key travels as its character code: "5" is sent as 53, "*" as 42 and "#" as 35.
    const std::int32_t code = key.unicode();
    m_desk.link.PostDialKey(QStringLiteral("PostDialKey - Session=0,Key=%1").arg(code), 0, code);
}

void DialForm::markSelectedLineOutgoing() {
    const int line = m_desk.state.lineBoard.SelectedLine;
    // Without a valid selected line the key still goes out; only the mark is skipped.
    if (line >= 0 && line < LineSlotCount)
        m_desk.state.lineBoard.LineDirection[static_cast<std::size_t>(line)] =
            QStringLiteral("Out");
}

void DialForm::focusNumberEnd() {
    PhoneNoCombo.setFocus();
    PhoneNoCombo.setSelStart(static_cast<int>(PhoneNoCombo.text().size()));
}
