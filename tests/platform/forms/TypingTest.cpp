// Typing into a text box: every key that no handler acted on reaches the box
// with its character, keys with and without a key code alike, dead-key
// compositions and AltGr characters included, Alt with a letter excepted; a
// character that the ANSI code page cannot carry is refused as it is typed,
// and left out of a pasted text. And a held key's repeats, which the window
// system sends as key-up, key-down pairs with one time stamp, are no release.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms::testing {
namespace {

// Sends key, input-method and paste events straight to the widgets and compares the box's text and
// the exact order of handler calls with what is expected. TypingForm appends each call to one
// shared list, so the order between form and box can be checked too. A table of cases runs through
// one loop with a fresh form each time, and pasting has a table and form of its own. Key releases
// are reported late, because a repeat may still follow; tests therefore handle events until the
// release shows up, or send another key that forces it out.
struct Seen {
    std::string what; // "form down", "box press", ...
    int code;

    // Lets whole lists be compared in one expectation; the stream operator below makes a mismatch
    // readable in the test's output.
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s)
    {
        return out << s.what << ' ' << s.code;
    }
};

// ConsumesEveryKey sets the key code to 0 in KeyDown, which stops the character of a key that has
// a code.
enum class DownHandler { Passes, ConsumesEveryKey };
enum class PressHandler { Passes, Swallows, TurnsXIntoNtilde, TurnsXIntoOmega };

class TypingForm final : public Form {
public:
    TypingForm()
        : Form(QStringLiteral("frmTyping"))
    {
        // The code is recorded before it may be zeroed, so the list shows what arrived, not what
        // the handler made of it.
        txtBox.keyDown = [this](int& code, int) {
            seen.push_back({"box down", code});
            if (down == DownHandler::ConsumesEveryKey)
                code = 0;
        };
        txtBox.keyUp = [this](int& code, int) {
            seen.push_back({"box up", code});
        };
        // As in KeyDown, the entry is written first: a replaced 'x' is listed as 'x' although the
        // box receives another character. The last branch yields an omega, which the code page
        // lacks, to show that replacements are checked as well.
        txtBox.keyPress = [this](int& ascii) {
            seen.push_back({"box press", ascii});
            if (press == PressHandler::Swallows)
                ascii = 0;
            else if (press == PressHandler::TurnsXIntoNtilde && ascii == 'x')
                ascii = 0xF1;
            else if (press == PressHandler::TurnsXIntoOmega && ascii == 'x')
                ascii = 0x3A9;
        };
    }

    TextBox txtBox{*this, QStringLiteral("txtBox")};
    // Must be set before the form is shown, because design() passes it on to the form's key
    // preview.
    bool preview = false;
    DownHandler down = DownHandler::Passes;
    PressHandler press = PressHandler::Passes;
    std::vector<Seen> seen;

protected:
    void design() override { setKeyPreview(preview); }
    // The form's own handlers only record. They leave code and character as they are, so whatever
    // a box gets or loses is down to the box's handlers.
    void onKeyDown(int& code, int) override { seen.push_back({"form down", code}); }
    void onKeyUp(int& code, int) override { seen.push_back({"form up", code}); }
    void onKeyPress(int& ascii) override { seen.push_back({"form press", ascii}); }
};

// One key as the window system delivers it: a time-stamped press and release.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// What an input method commits (a compose sequence), should one be at work.
struct Composed {
    QString commit;
};

struct Case {
    const char* name;
    // Pressed and released one after the other, not held together; a Shift or AltGr state travels
    // in each key's modifiers instead.
    std::vector<Key> keys; // none for a composed text
    std::optional<Composed> composed;
    bool preview;
    DownHandler down;
    PressHandler press;
    QString boxText;
    // The full expected sequence, compared entry by entry, so an additional or misplaced call
    // fails the case.
    std::vector<Seen> seen;
};

constexpr auto NoMods = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
// AltGr comes in as Control and Alt together, and must still type its character, unlike Alt alone.
const Qt::KeyboardModifiers AltGr = Qt::ControlModifier | Qt::AltModifier;

// Fills in the common setting: no composition, no preview and handlers that pass everything. Cases
// that differ change the returned value's fields afterwards.
Case keyCase(const char* name, std::vector<Key> keys, QString boxText, std::vector<Seen> seen)
{
    return {name,
            std::move(keys),
            std::nullopt,
            false,
            DownHandler::Passes,
            PressHandler::Passes,
            std::move(boxText),
            std::move(seen)};
}

std::vector<Case> cases()
{
    const QString ntilde(QChar(0xF1));
    // Carries no text, so its press reports code 0 and no KeyPress. The accent waits for the next
    // character.
    const Key deadAcute{Qt::Key_Dead_Acute, NoMods, QString()};
    // KeyDown and KeyUp give the key's code, KeyPress the character: 'a' is 65 down and up but 97
    // pressed, and '#' goes by the code of '3'. Keys without a code report 0. A refused character
    // has no press entry at all. After a dead acute, 'e' arrives as the single character 0xE9,
    // while 'x' cannot take the accent and gives two presses, 0xB4 and then 'x'. Shift, code 16,
    // in between does not use up the waiting accent.
    std::vector<Case> all = {
        keyCase("letterWithACode", {{Qt::Key_A, NoMods, QStringLiteral("a")}}, QStringLiteral("a"),
                {{"box down", 'A'}, {"box press", 'a'}, {"box up", 'A'}}),
        keyCase("shiftedSignCarriesItsDigitKeysCode",
                {{Qt::Key_NumberSign, Shift, QStringLiteral("#")}}, QStringLiteral("#"),
                {{"box down", '3'}, {"box press", '#'}, {"box up", '3'}}),
        keyCase("asteriskOffTheKeypad", {{Qt::Key_Asterisk, Shift, QStringLiteral("*")}},
                QStringLiteral("*"), {{"box down", '8'}, {"box press", '*'}, {"box up", '8'}}),
        keyCase("accentedLetterWithoutACode", {{Qt::Key_Ntilde, NoMods, ntilde}}, ntilde,
                {{"box down", 0}, {"box press", 0xF1}, {"box up", 0}}),
        keyCase("sharpS", {{Qt::Key_ssharp, NoMods, QString(QChar(0xDF))}}, QString(QChar(0xDF)),
                {{"box down", 0}, {"box press", 0xDF}, {"box up", 0}}),
        keyCase("altGrSign", {{Qt::Key_At, AltGr, QStringLiteral("@")}}, QStringLiteral("@"),
                {{"box down", '2'}, {"box press", '@'}, {"box up", '2'}}),
        keyCase("altGrEuroFromTheCodePagesUpperHalf", {{Qt::Key_E, AltGr, QString(QChar(0x20AC))}},
                QString(QChar(0x20AC)),
                {{"box down", 'E'}, {"box press", 0x20AC}, {"box up", 'E'}}),
        keyCase("letterOutsideTheCodePageIsRefused",
                {{Qt::Key_unknown, NoMods, QString(QChar(0x3A9))}}, QString(),
                {{"box down", 0}, {"box up", 0}}),
        keyCase("characterOutsideTheBasicPlaneIsRefused",
                {{Qt::Key_unknown, NoMods, QString::fromUtf8("\xF0\x9F\x98\x80")}}, QString(),
                {{"box down", 0}, {"box up", 0}}),
        keyCase("altWithALetterTypesNothing", {{Qt::Key_X, Qt::AltModifier, QStringLiteral("x")}},
                QString(), {{"box down", 'X'}, {"box up", 'X'}}),
        keyCase("deadKeyAccentsTheNextLetter",
                {deadAcute, {Qt::Key_E, NoMods, QStringLiteral("e")}}, QString(QChar(0xE9)),
                {{"box down", 0}, {"box up", 0}, {"box down", 'E'}, {"box press", 0xE9},
                 {"box up", 'E'}}),
        keyCase("deadKeyAccentsAShiftedLetter",
                {deadAcute, {Qt::Key_E, Shift, QStringLiteral("E")}}, QString(QChar(0xC9)),
                {{"box down", 0}, {"box up", 0}, {"box down", 'E'}, {"box press", 0xC9},
                 {"box up", 'E'}}),
        keyCase("deadKeyAndSpaceMakeTheAccentAlone",
                {deadAcute, {Qt::Key_Space, NoMods, QStringLiteral(" ")}}, QString(QChar(0xB4)),
                {{"box down", 0}, {"box up", 0}, {"box down", ' '}, {"box press", 0xB4},
                 {"box up", ' '}}),
        keyCase("deadKeyAndALetterItDoesNotFitStayApart",
                {deadAcute, {Qt::Key_X, NoMods, QStringLiteral("x")}},
                QString(QChar(0xB4)) + QStringLiteral("x"),
                {{"box down", 0}, {"box up", 0}, {"box down", 'X'}, {"box press", 0xB4},
                 {"box press", 'x'}, {"box up", 'X'}}),
        keyCase("deadKeyWaitsWhileShiftGoesDown",
                {deadAcute,
                 {Qt::Key_Shift, Shift, QString()},
                 {Qt::Key_A, Shift, QStringLiteral("A")}},
                QString(QChar(0xC1)),
                {{"box down", 0},
                 {"box up", 0},
                 {"box down", 16},
                 {"box up", 16},
                 {"box down", 'A'},
                 {"box press", 0xC1},
                 {"box up", 'A'}}),
        keyCase("composedLetterOutsideTheCodePageIsRefused",
                {{Qt::Key_Dead_Caron, NoMods, QString()}, {Qt::Key_E, NoMods, QStringLiteral("e")}},
                QString(), {{"box down", 0}, {"box up", 0}, {"box down", 'E'}, {"box up", 'E'}}),
    };
    // With preview on, each stage goes to the form before the box: down, then press, then up, and
    // not all of the form's calls first.
    Case preview =
        keyCase("previewSeesTheKeyWithoutACodeFirst", {{Qt::Key_Ntilde, NoMods, ntilde}}, ntilde,
                {{"form down", 0},
                 {"box down", 0},
                 {"form press", 0xF1},
                 {"box press", 0xF1},
                 {"form up", 0},
                 {"box up", 0}});
    preview.preview = true;
    all.push_back(preview);

    // Zeroing the code in KeyDown suppresses the KeyPress, so the box stays empty; KeyUp still
    // comes with the original code.
    Case consumedSign =
        keyCase("keyDownConsumesAKeyWithACode", {{Qt::Key_NumberSign, Shift, QStringLiteral("#")}},
                QString(), {{"box down", '3'}, {"box up", '3'}});
    consumedSign.down = DownHandler::ConsumesEveryKey;
    all.push_back(consumedSign);
    // The code is already 0 here, so a handler that sets it to 0 changes nothing and the letter
    // still goes in.
    Case unconsumable =
        keyCase("aKeyWithoutACodeCannotBeConsumed", {{Qt::Key_Ntilde, NoMods, ntilde}}, ntilde,
                {{"box down", 0}, {"box press", 0xF1}, {"box up", 0}});
    unconsumable.down = DownHandler::ConsumesEveryKey;
    all.push_back(unconsumable);

    Case swallowed = keyCase("keyPressSwallowsAnAccentedLetter", {{Qt::Key_Ntilde, NoMods, ntilde}},
                             QString(), {{"box down", 0}, {"box press", 0xF1}, {"box up", 0}});
    swallowed.press = PressHandler::Swallows;
    all.push_back(swallowed);
    // The expected list holds the 'x' that was typed, the expected text the letter that replaced
    // it.
    Case replaced =
        keyCase("keyPressPutsAnotherCharacterInItsPlace",
                {{Qt::Key_X, NoMods, QStringLiteral("x")}}, ntilde,
                {{"box down", 'X'}, {"box press", 'x'}, {"box up", 'X'}});
    replaced.press = PressHandler::TurnsXIntoNtilde;
    all.push_back(replaced);
    // Copied from the case above, so the same three calls are expected. Only the outcome differs:
    // the character put in place of 'x' is refused, and nothing is inserted.
    Case replacedOutside = replaced;
    replacedOutside.name = "aReplacementOutsideTheCodePageIsRefused";
    replacedOutside.press = PressHandler::TurnsXIntoOmega;
    replacedOutside.boxText = QString();
    all.push_back(replacedOutside);

    // Committed text comes without any key, so these cases expect KeyPress entries alone. Preview
    // is on, which puts a form entry before each box entry.
    const auto composedCase = [](const char* name, QString commit, QString boxText,
                                 std::vector<Seen> seen) {
        return Case{name,
                    {},
                    Composed{std::move(commit)},
                    true,
                    DownHandler::Passes,
                    PressHandler::Passes,
                    std::move(boxText),
                    std::move(seen)};
    };
    all.push_back(composedCase("inputMethodComposition", QString(QChar(0xE9)), QString(QChar(0xE9)),
                               {{"form press", 0xE9}, {"box press", 0xE9}}));
    // Each character of a commit is handled by itself: 'a' and 'b' each pass the form and then the
    // box, and the one between them is left out without a KeyPress.
    all.push_back(composedCase(
        "composedTextKeepsWhatTheCodePageCarries",
        QStringLiteral("a") + QChar(0x4E2D) + QStringLiteral("b"), QStringLiteral("ab"),
        {{"form press", 'a'}, {"box press", 'a'}, {"form press", 'b'}, {"box press", 'b'}}));
    // Preview is switched off again, hence the single entry. The handler sees the letter and
    // zeroes it, so the text stays empty.
    Case composedSwallowed = composedCase("keyPressSwallowsAComposedLetter", QString(QChar(0xE9)),
                                          QString(), {{"box press", 0xE9}});
    composedSwallowed.preview = false;
    composedSwallowed.press = PressHandler::Swallows;
    all.push_back(composedSwallowed);
    return all;
}

class TypingTest : public FormsTest {
protected:
    // The caller chooses the time stamp, because it is what tells a repeat from a real release.
    // The event is built without the auto-repeat flag.
    static void sendKey(QWidget* target, QEvent::Type type, const Key& key, quint64 stamp)
    {
        QKeyEvent event(type, key.key, key.modifiers, key.text);
        event.setTimestamp(stamp);
        // Delivered as the window system's events are (sendEvent would make it the program's own).
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::instance()->notify(target, &event);
    }

    // Handles events until the condition holds, for at most five seconds.
    static bool pumpUntil(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(5000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            20);
        // Asks once more after the loop, so a condition that came true during the last round of
        // events still counts as met.
        return condition();
    }
};

TEST_F(TypingTest, everyKeyThatNoHandlerActedOnReachesTheBoxWithItsCharacter)
{
    // The stamps keep rising over all cases: the first key goes down at 1000 and up at 1080, the
    // next goes down at 2000. No press shares its stamp with the release before it, so none is
    // taken for a repeat.
    quint64 stamp = 1000;
    for (const Case& c : cases()) {
        TypingForm form;
        // Preview and handler modes go in before show(), as the form reads the preview setting
        // while it is set up.
        form.preview = c.preview;
        form.down = c.down;
        form.press = c.press;
        form.show();
        QWidget* box = form.txtBox.widget();
        for (const Key& key : c.keys) {
            sendKey(box, QEvent::KeyPress, key, stamp);
            sendKey(box, QEvent::KeyRelease, key, stamp + 80);
            stamp += 1000;
            // The release waits for a moment in case a repeat follows it.
            pumpUntil([&] { return !form.seen.empty() && form.seen.back().what.ends_with(" up"); });
        }
        // Sent after the keys, of which composed cases have none. The commit is handled within
        // sendEvent, so no waiting is needed before the checks.
        if (c.composed) {
            QInputMethodEvent event;
            event.setCommitString(c.composed->commit);
            QCoreApplication::sendEvent(box, &event);
        }
        EXPECT_EQ(form.txtBox.text(), c.boxText) << c.name;
        EXPECT_EQ(form.seen, c.seen) << c.name;
        form.unload();
    }
}

TEST_F(TypingTest, boxesTakeNoInputMethodSoDeadKeysComeInOrderWithTheOtherKeys)
{
    TypingForm form;
    // Declared after the form, so it is destroyed before the form it was created on. Being
    // multi-line, it covers the second kind of edit widget.
    TextBox notes{form, QStringLiteral("txtNotes")};
    notes.setMultiLine(true);
    form.show();
    for (QWidget* box : {form.txtBox.widget(), notes.widget()}) {
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorPosition);
        QCoreApplication::sendEvent(box, &query);
        EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()) << box->metaObject()->className();
        // The caret query must still be answered, with 0 in an empty box: only the input method is
        // declined, not the other queries.
        EXPECT_EQ(query.value(Qt::ImCursorPosition).toInt(), 0) << box->metaObject()->className();
    }
}

class PasteForm final : public Form {
public:
    PasteForm()
        : Form(QStringLiteral("frmPaste"))
    {
    }

    TextBox txtLine{*this, QStringLiteral("txtLine")};
    TextBox txtNotes{*this, QStringLiteral("txtNotes")};
    TextBox txtShort{*this, QStringLiteral("txtShort")};
    ComboBox cboNumber{*this, QStringLiteral("cboNumber")};

protected:
    void design() override
    {
        txtNotes.setMultiLine(true);
        txtShort.setMaxLength(5);
        // This style has an edit field, which the paste needs; currentText() then gives what
        // stands in it.
        cboNumber.setStyle(ComboStyle::DropDownCombo);
    }
};

enum class PasteBox { Line, Notes, Short, Combo };

Control& controlOf(PasteForm& form, PasteBox box)
{
    switch (box) {
    case PasteBox::Line:
        return form.txtLine;
    case PasteBox::Notes:
        return form.txtNotes;
    case PasteBox::Short:
        return form.txtShort;
    case PasteBox::Combo:
        return form.cboNumber;
    }
    // The switch covers every enumerator; this return serves only to keep control from running off
    // the end of the function.
    return form.txtLine;
}

// The text as the control holds it, and as its widget shows it, lines ending in CR LF.
std::pair<QString, QString> textsOf(PasteForm& form, PasteBox box)
{
    QWidget* widget = controlOf(form, box).widget();
    // The control holds CR LF where the plain-text widget shows a bare LF, so the shown text is
    // converted before both are compared with one expected string.
    switch (box) {
    case PasteBox::Notes:
        return {form.txtNotes.text(),
                static_cast<QPlainTextEdit*>(widget)->toPlainText().replace(
                    QStringLiteral("\n"), QStringLiteral("\r\n"))};
    case PasteBox::Combo:
        return {form.cboNumber.text(), static_cast<QComboBox*>(widget)->currentText()};
    case PasteBox::Line:
    case PasteBox::Short:
        break;
    }
    // Line and Short both name TextBox members that are single-line, which is what makes these two
    // unchecked casts valid.
    return {static_cast<TextBox&>(controlOf(form, box)).text(),
            static_cast<QLineEdit*>(widget)->text()};
}

// The first two are key presses sent to the widget; the third calls its paste slot directly,
// without any key event.
enum class PasteRoad { CtrlV, ShiftInsert, ContextMenu };

TEST_F(TypingTest, pastedTextKeepsWhatTheCodePageCarriesAndNothingElse)
{
    const QString omega(QChar(0x3A9));
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString euro(QChar(0x20AC));
    const QString name = QStringLiteral("Pe") + QChar(0xF1) + QStringLiteral("a ");
    struct PasteCase {
        const char* name;
        PasteBox box;
        PasteRoad road;
        QString clipboard;
        QString boxText;
    };
    // Characters are filtered first and the length is judged afterwards: "ab", omega and "cde"
    // make six, but five remain and fit the limit of 5. "abcdef" still has six and is refused
    // entirely, not cut to "abcde". The smiley takes two QChars in a QString, and both must go,
    // leaving no half behind.
    const std::vector<PasteCase> cases = {
        {"ctrlVIntoALine", PasteBox::Line, PasteRoad::CtrlV,
         name + omega + euro + QStringLiteral("5") + smiley + QStringLiteral("!"),
         name + euro + QStringLiteral("5!")},
        {"shiftInsertIntoALine", PasteBox::Line, PasteRoad::ShiftInsert,
         omega + QStringLiteral("ab"), QStringLiteral("ab")},
        {"contextMenuIntoALine", PasteBox::Line, PasteRoad::ContextMenu,
         QStringLiteral("a") + smiley + QStringLiteral("b"), QStringLiteral("ab")},
        {"nothingTheCodePageCarriesPastesNothing", PasteBox::Line, PasteRoad::CtrlV,
         omega + smiley, QString()},
        {"ctrlVIntoManyLines", PasteBox::Notes, PasteRoad::CtrlV,
         name + omega + QStringLiteral("\nb") + smiley, name + QStringLiteral("\r\nb")},
        {"contextMenuIntoManyLines", PasteBox::Notes, PasteRoad::ContextMenu,
         omega + euro, euro},
        {"maxLengthCountsWhatIsKept", PasteBox::Short, PasteRoad::CtrlV,
         QStringLiteral("ab") + omega + QStringLiteral("cde"), QStringLiteral("abcde")},
        {"aTextTooLongIsRefusedWhole", PasteBox::Short, PasteRoad::CtrlV,
         QStringLiteral("abcdef"), QString()},
        {"ctrlVIntoAComboBox", PasteBox::Combo, PasteRoad::CtrlV,
         QStringLiteral("555") + omega + QStringLiteral("0142"), QStringLiteral("5550142")},
    };
    for (const PasteCase& c : cases) {
        PasteForm form;
        form.show();
        // Focus and clipboard are set up before the paste, and each case has a fresh form, so no
        // text is left from the case before.
        controlOf(form, c.box).setFocus();
        QGuiApplication::clipboard()->setText(c.clipboard);
        QWidget* widget = controlOf(form, c.box).widget();
        switch (c.road) {
        case PasteRoad::CtrlV:
            // Ctrl+V brings the control character 0x16 as its text, which must not end up in the
            // box. The press alone triggers the paste, so no release is sent.
            sendKey(widget, QEvent::KeyPress,
                    {Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))}, 1000);
            break;
        case PasteRoad::ShiftInsert:
            sendKey(widget, QEvent::KeyPress, {Qt::Key_Insert, Qt::ShiftModifier, QString()},
                    1000);
            break;
        case PasteRoad::ContextMenu:
            // The slot is looked up by name at run time, so one call serves line edits and
            // multi-line edits alike.
            QMetaObject::invokeMethod(widget, "paste");
            break;
        }
        const auto [held, shown] = textsOf(form, c.box);
        // Held and shown text are checked separately: a character removed only from the control's
        // copy would still stand in the widget, and the second check would find it.
        EXPECT_EQ(held, c.boxText) << c.name;
        EXPECT_EQ(shown, c.boxText) << c.name;
        form.unload();
    }
}

class HeldKeyTest : public TypingTest {
protected:
    void SetUp() override
    {
        TypingTest::SetUp();
        // Preview comes before show(), so both form and box entries are recorded in the tests
        // below.
        form.preview = true;
        form.show();
        box = form.txtBox.widget();
    }

    long count(const std::string& what) const
    {
        // Only entries with the key code 'P', 80, count. The KeyPress of Ctrl+P carries the
        // character 16 and is passed over, so this suits "down" and "up" entries.
        return std::count_if(form.seen.begin(), form.seen.end(),
                             [&](const Seen& s) { return s.what == what && s.code == 'P'; });
    }

    TypingForm form;
    QWidget* box = nullptr;
    const Key p{Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10")};
};

TEST_F(HeldKeyTest, repeatsStampedWithTheirReleaseAreNoReleaseWhateverTheirFlagSays)
{
    sendKey(box, QEvent::KeyPress, p, 5000);
    // Stamps run from 5500 to 6980 in steps of 40, which makes 38 release and press pairs. Each
    // pair shares one stamp, and that alone marks it as a repeat, since no event here has the
    // auto-repeat flag.
    for (quint64 stamp = 5500; stamp < 7000; stamp += 40) {
        sendKey(box, QEvent::KeyRelease, p, stamp);
        sendKey(box, QEvent::KeyPress, p, stamp);
    }
    EXPECT_EQ(count("form up"), 0);
    sendKey(box, QEvent::KeyRelease, p, 7010);
    // No press follows the release at 7010, so it is a real one, but it is reported only once the
    // wait for a repeat is over; hence the pumping.
    EXPECT_TRUE(pumpUntil([&] { return count("form up") == 1; }));
    EXPECT_EQ(count("box up"), 1);
    // The first press plus 38 repeats: a repeat is no release, but it does raise KeyDown again.
    EXPECT_EQ(count("form down"), 39);
}

TEST_F(HeldKeyTest, aKeyLetGoGoesUpBeforeTheNextKeyGoesDown)
{
    const Key b{Qt::Key_B, Qt::NoModifier, QStringLiteral("b")};
    sendKey(box, QEvent::KeyPress, p, 5000);
    sendKey(box, QEvent::KeyRelease, p, 5100);
    // Stamped 80 later than the release, so this is a second stroke and the first one's KeyUp must
    // come before it.
    sendKey(box, QEvent::KeyPress, p, 5180);
    sendKey(box, QEvent::KeyRelease, p, 5260);
    // Shares its stamp with the release of P but is another key, so it is no repeat. No events are
    // pumped in this test: the arrival of the next press itself must bring out the waiting KeyUp.
    sendKey(box, QEvent::KeyPress, b, 5260);
    std::vector<std::string> order;
    // Key codes become a suffix, P or B. KeyPress entries carry characters instead, 16 for Ctrl+P
    // and 98 for 'b', and so stay without one.
    for (const Seen& s : form.seen)
        order.push_back(s.what + (s.code == 'P' ? " P" : s.code == 'B' ? " B" : ""));
    // Two full strokes of P, six entries each, and then four for B, which is never released.
    const std::vector<std::string> expected{
        "form down P", "box down P", "form press", "box press", "form up P", "box up P",
        "form down P", "box down P", "form press", "box press", "form up P", "box up P",
        "form down B", "box down B", "form press", "box press"};
    EXPECT_EQ(order, expected);
}

} // namespace
} // namespace forms::testing
