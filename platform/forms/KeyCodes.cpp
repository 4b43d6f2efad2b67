/*
 * Turns Qt key and mouse events into the numbers the desk's handlers take, with no state kept
 * between calls. keyCodeOf tries a chain of small lookups, in each of which 0 means "not mine", so
 * that the next one gets its turn and an unknown key ends as 0. keyAsciiOf works apart from that
 * chain: it settles the keys and modifiers with fixed codes first and only then reads the event's
 * text. Dead keys go through one table, which both isDeadKey and composeWithDeadKey search, so the
 * two agree on what counts as an accent.
 */
#include "platform/forms/KeyCodes.h"

#include <QKeyEvent>

namespace forms {

namespace {

// Both forms are needed because composeWithDeadKey joins the combining mark to a letter, but shows
// the standalone sign when there is no letter to carry it.
struct Accent {
    int deadKey;
    char16_t combining; // the combining mark the accent puts on a letter
    char16_t alone;     // the character the accent makes by itself
};

constexpr Accent Accents[] = {
    {Qt::Key_Dead_Grave, 0x0300, u'`'},        {Qt::Key_Dead_Acute, 0x0301, 0x00B4},
    {Qt::Key_Dead_Circumflex, 0x0302, u'^'},   {Qt::Key_Dead_Tilde, 0x0303, u'~'},
    {Qt::Key_Dead_Macron, 0x0304, 0x00AF},     {Qt::Key_Dead_Breve, 0x0306, 0x02D8},
    {Qt::Key_Dead_Abovedot, 0x0307, 0x02D9},   {Qt::Key_Dead_Diaeresis, 0x0308, 0x00A8},
    {Qt::Key_Dead_Abovering, 0x030A, 0x02DA},  {Qt::Key_Dead_Doubleacute, 0x030B, 0x02DD},
    {Qt::Key_Dead_Caron, 0x030C, 0x02C7},      {Qt::Key_Dead_Cedilla, 0x0327, 0x00B8},
    {Qt::Key_Dead_Ogonek, 0x0328, 0x02DB},
};

// The result points into the constant table, so it stays valid and nobody frees it; null means
// that the key is not in the table.
const Accent* accentOf(int deadKey)
{
    for (const Accent& accent : Accents) {
        if (accent.deadKey == deadKey)
            return &accent;
    }
    return nullptr;
}

int keypadKeyCode(int key)
{
    // The keypad's digits have codes of their own, 96 to 105: keypad 5 gives 96 + 5 = 101, while
    // the 5 of the main row stays 53.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    // A keypad's decimal key makes a point or a comma depending on the layout; both are the same
    // key here.
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

// Qt names a key by the sign it makes, so Shift changes the Qt key while the virtual-key code must
// stay the same. Each code therefore lists the plain and the shifted sign of one key of the US
// layout: ";" and ":" both give 186.
int punctuationKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

// The signs made with Shift and a digit key carry that key's code, as on the
// keyboards the desk was designed on.
int shiftedDigitKeyCode(int key)
{
    switch (key) {
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    default:
        return 0;
    }
}

int namedKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab, a key of its own, though it is the same physical key.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    // Return is the main key and Enter the keypad's; handlers get 13 for either.
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        return 0;
    }
}

// The first character of a key's text, 0 when it makes none or a control code.
int characterOf(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Going through UCS-4 joins a surrogate pair into one code point; reading the first QChar
    // would give only half of such a character.
    const char32_t code = text.toUcs4().front();
    if (code < 32 || code == 127)
        return 0;
    return static_cast<int>(code);
}

} // namespace

int keyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    // This must come before the other lookups, since they know the same signs by other codes: "*"
    // is 106 on the keypad but 56 (the 8 key) elsewhere, and "-" is 109 against 189. A keypad key
    // without a code of its own, such as Enter or an arrow, falls through to the lookups below.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadKeyCode(key))
            return code;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // the capital letter's code, as Qt's
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    // The function keys run on without gaps in both numberings: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if (const int code = namedKeyCode(key))
        return code;
    if (const int code = shiftedDigitKeyCode(key))
        return code;
    return punctuationKeyCode(key);
}

int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    // The masks are separate bits, so they add up: Shift with Alt gives 1 + 4 = 5. Other
    // modifiers, such as the keypad's, leave no trace.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= AltMask;
    return shift;
}

// holdBackKeyRelease also calls this for key-ups and holds back only those with a result below 32,
// so a changed code here can change which releases wait.
int keyAsciiOf(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Tested before Alt alone, which would otherwise turn every AltGr character into 0.
    const bool ctrlAndAlt = (modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier);
    if (ctrlAndAlt)
        return characterOf(event.text()); // AltGr, which the run-time sees as Ctrl+Alt
    if (modifiers & Qt::AltModifier)
        return 0;
    // These keys are settled before the Ctrl branch, so Ctrl with Enter still gives 13 and Ctrl
    // with Backspace still 8, where that branch would return 0.
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    // The control code is worked out from the key because characterOf turns codes below 32 into 0.
    // Ctrl+C gives 67 - 65 + 1 = 3; Ctrl with a key not named here gives 0.
    if (modifiers & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        if (key == Qt::Key_BracketLeft)
            return 27;
        if (key == Qt::Key_Backslash)
            return 28;
        if (key == Qt::Key_BracketRight)
            return 29;
        return 0;
    }
    return characterOf(event.text());
}

bool isDeadKey(int key)
{
    return accentOf(key) != nullptr;
}

QString composeWithDeadKey(int deadKey, char32_t typed)
{
    const Accent* accent = accentOf(deadKey);
    // The length is passed because typed is a single value with no terminator after it.
    const QString character = QString::fromUcs4(&typed, 1);
    if (accent == nullptr)
        return character;
    const QString alone(QChar(accent->alone));
    // A space does not combine with an accent, so without this test the result would be the accent
    // followed by a space.
    if (typed == U' ')
        return alone;
    // Normalization form C replaces the letter and its mark by one precomposed character where
    // Unicode has one: "e" with U+0301 shrinks to the single unit U+00E9, while "x" with U+0301
    // stays two units and takes the fallback below.
    const QString composed =
        (character + QChar(accent->combining)).normalized(QString::NormalizationForm_C);
    if (composed.size() == 1)
        return composed;
    return alone + character;
}

// One button gives one value; buttons other than these three give 0.
int mouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The same values as in mouseButtonOf, joined as bits: left and middle held together give 1 + 4 =
// 5.
int mouseButtonsOf(Qt::MouseButtons buttons)
{
    int result = 0;
    if (buttons & Qt::LeftButton)
        result |= 1;
    if (buttons & Qt::RightButton)
        result |= 2;
    if (buttons & Qt::MiddleButton)
        result |= 4;
    return result;
}

} // namespace forms
