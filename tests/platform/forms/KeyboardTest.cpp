// Keys: KeyDown/KeyUp with KeyCode and Shift, form preview, consuming a key,
// KeyPress with KeyAscii, default and cancel buttons.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TextBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace forms::testing {
namespace {

// One entry of the log that the form's and the control's handlers share. For "down" and "up" the
// code is a KeyCode; for "press" it is the KeyAscii value and shift is recorded as 0.
struct KeySeen {
    QString who; // "form" or "control"
    QString what; // "down", "up", "press"
    int code;
    int shift;

    // Compares all four members, so a whole log can be checked against an expected list, order
    // included.
    friend bool operator==(const KeySeen&, const KeySeen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const KeySeen& k)
    {
        return out << k.who.toStdString() << ' ' << k.what.toStdString() << ' ' << k.code << ' ' << k.shift;
    }
};

// Logs what the form's own handlers and those of txtChatSend receive into one list, so that the
// order between form and control can be checked and not just that each was called.
class KeysForm final : public Form {
public:
    KeysForm()
        : Form(QStringLiteral("frmScora"))
    {
        txtChatSend.keyDown = [this](int& code, int shift) {
            seen.push_back({QStringLiteral("control"), QStringLiteral("down"), code, shift});
        };
        txtChatSend.keyUp = [this](int& code, int shift) {
            seen.push_back({QStringLiteral("control"), QStringLiteral("up"), code, shift});
        };
        txtChatSend.keyPress = [this](int& ascii) {
            seen.push_back({QStringLiteral("control"), QStringLiteral("press"), ascii, 0});
        };
        cmdOK.click = [this] { ++okClicks; };
        cmdCancel.click = [this] { ++cancelClicks; };
    }

    TextBox txtChatSend{*this, QStringLiteral("txtChatSend")};
    TextBox PopUpText{*this, QStringLiteral("PopUpText")};
    CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

    std::vector<KeySeen> seen;
    // -1 matches none of the codes the tests send, so nothing is consumed unless a test sets a
    // code here.
    int consumeDownOf = -1;
    int consumeUpOf = -1;
    int okClicks = 0;
    int cancelClicks = 0;
    // design() reads this and withButtons, so a test sets them on a form of its own before calling
    // show().
    bool preview = true;
    bool withButtons = false;

protected:
    void design() override
    {
        setKeyPreview(preview);
        PopUpText.setMultiLine(true);
        cmdOK.setDefault(withButtons);
        cmdCancel.setCancel(withButtons);
    }
    void onKeyDown(int& code, int shift) override
    {
        // Logged before the code may be zeroed, so the entry keeps the code that arrived. The zero
        // then goes back to the caller through the reference.
        seen.push_back({QStringLiteral("form"), QStringLiteral("down"), code, shift});
        if (code == consumeDownOf)
            code = 0;
    }
    void onKeyUp(int& code, int shift) override
    {
        seen.push_back({QStringLiteral("form"), QStringLiteral("up"), code, shift});
        if (code == consumeUpOf)
            code = 0;
    }
    void onKeyPress(int& ascii) override
    {
        seen.push_back({QStringLiteral("form"), QStringLiteral("press"), ascii, 0});
    }
};

class KeyboardTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        form.show();
        // The box that most tests send their keys to. It belongs to the form, which lives as long
        // as the fixture does.
        edit = form.txtChatSend.widget();
    }

    KeysForm form;
    QWidget* edit = nullptr;
};

TEST_F(KeyboardTest, theFormPreviewsEveryKeyBeforeTheControl)
{
    QTest::keyClick(edit, Qt::Key_A);
    // One click gives three stages, each seen by the form first. The key is 65 on the way down and
    // up whatever its case, while the press carries the character typed: 'a', which is 97.
    const std::vector<KeySeen> expected{
        {QStringLiteral("form"), QStringLiteral("down"), 65, 0},
        {QStringLiteral("control"), QStringLiteral("down"), 65, 0},
        {QStringLiteral("form"), QStringLiteral("press"), 'a', 0},
        {QStringLiteral("control"), QStringLiteral("press"), 'a', 0},
        {QStringLiteral("form"), QStringLiteral("up"), 65, 0},
        {QStringLiteral("control"), QStringLiteral("up"), 65, 0},
    };
    EXPECT_EQ(form.seen, expected);
    EXPECT_EQ(form.txtChatSend.text(), QStringLiteral("a"));
}

TEST_F(KeyboardTest, withoutPreviewOnlyTheControlSeesTheKey)
{
    KeysForm plain;
    plain.preview = false;
    plain.show();
    QTest::keyClick(plain.txtChatSend.widget(), Qt::Key_B);
    for (const KeySeen& key : plain.seen)
        EXPECT_EQ(key.who, QStringLiteral("control"));
    // Down, press and up, from the control alone. The count also keeps the loop above from passing
    // on an empty log.
    EXPECT_EQ(plain.seen.size(), 3u);
}

TEST_F(KeyboardTest, keyCodesAndShiftStatesAreTheWindowsOnes)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
        int shift;
    };
    // The shift state is a sum: Shift is 1, Ctrl 2 and Alt 4, so Ctrl+Shift+H expects 3 and
    // Ctrl+Alt+Q expects 6. Function keys count up from F1 at 112, which puts F12 at 123.
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 112, 0},
        {Qt::Key_F12, Qt::NoModifier, 123, 0},
        {Qt::Key_F3, Qt::ShiftModifier, 114, 1},
        {Qt::Key_D, Qt::ControlModifier, 68, 2},
        {Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, 72, 3},
        {Qt::Key_P, Qt::AltModifier, 80, 4},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, 81, 6},
        {Qt::Key_Backspace, Qt::NoModifier, 8, 0},
        {Qt::Key_Return, Qt::NoModifier, 13, 0},
        {Qt::Key_Delete, Qt::NoModifier, 46, 0},
        {Qt::Key_Left, Qt::NoModifier, 37, 0},
        {Qt::Key_5, Qt::NoModifier, 53, 0},
    };
    for (const Case& c : cases) {
        form.seen.clear();
        // QTest presses the modifier keys first, each with its own KeyDown.
        QTest::keyPress(edit, c.key, c.modifiers);
        ASSERT_FALSE(form.seen.empty());
        // Searched from the end, because the modifiers' own entries come first: for Ctrl+Shift+H
        // the last "down" of the form is the H, with both modifiers already in its shift state.
        const auto last = std::find_if(form.seen.rbegin(), form.seen.rend(), [](const KeySeen& k) {
            return k.who == QStringLiteral("form") && k.what == QStringLiteral("down");
        });
        ASSERT_NE(last, form.seen.rend());
        EXPECT_EQ(last->code, c.code) << c.key;
        EXPECT_EQ(last->shift, c.shift) << c.key;
        // Lets the modifiers up again, so that the next case starts with none down; the entries
        // this adds are cleared at the top of the loop.
        QTest::keyRelease(edit, c.key, c.modifiers);
    }
}

TEST_F(KeyboardTest, keyAsciiOfKeysThatRaiseKeyPressAndNoneForTheOthers)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int ascii; // 0: no KeyPress
    };
    // Having text is not enough to raise KeyPress: Delete, Tab and Alt+X carry some and still
    // expect 0. Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+V is 22.
    const Case cases[] = {
        {Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), '5'},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), 8},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 13},
        {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 27},
        {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), 22},
        {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), 0},
        {Qt::Key_Left, Qt::NoModifier, QString(), 0},
        {Qt::Key_F5, Qt::NoModifier, QString(), 0},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), 0},
        {Qt::Key_X, Qt::AltModifier, QStringLiteral("x"), 0},
    };
    for (const Case& c : cases) {
        // Built by hand and given straight to keyAsciiOf, so the text is exactly the table's and
        // no widget takes part.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(keyAsciiOf(event), c.ascii) << c.key;
    }
}

TEST_F(KeyboardTest, keyCodeZeroInThePreviewConsumesTheKey)
{
    form.consumeDownOf = 'X';
    QTest::keyPress(edit, Qt::Key_X);
    // The one entry is the form's own "down". The control's KeyDown and both KeyPress entries are
    // missing, and no key-up was sent.
    EXPECT_EQ(form.seen.size(), 1u);
    EXPECT_EQ(form.txtChatSend.text(), QString());
}

TEST_F(KeyboardTest, autoRepeatRaisesKeyDownAgainButKeyUpOnce)
{
    QTest::keyPress(edit, Qt::Key_P, Qt::ControlModifier);
    // The last argument marks the event as an auto-repeat. The text is Ctrl+P as a control
    // character, 16 for the sixteenth letter.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"), true);
    QCoreApplication::sendEvent(edit, &repeat);
    // A repeat comes as a release and a press, both marked; this marked release must not count as
    // the key coming up.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"), true);
    QCoreApplication::sendEvent(edit, &repeatRelease);
    QTest::keyRelease(edit, Qt::Key_P, Qt::ControlModifier);
    // Filtered by code, since QTest also sends the Ctrl key, which would otherwise add to the
    // counts.
    const auto count = [&](const QString& who, const QString& what) {
        return std::count_if(form.seen.begin(), form.seen.end(), [&](const KeySeen& k) {
            return k.who == who && k.what == what && k.code == 'P';
        });
    };
    // The first press and the repeat make two; of the two releases only the last, unmarked one
    // raises KeyUp.
    EXPECT_EQ(count(QStringLiteral("form"), QStringLiteral("down")), 2);
    EXPECT_EQ(count(QStringLiteral("form"), QStringLiteral("up")), 1);
}

TEST_F(KeyboardTest, enterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    // A form of its own, because the fixture's is already shown and its buttons were set up
    // without the default and cancel roles.
    KeysForm dialog;
    dialog.withButtons = true;
    dialog.show();
    QTest::keyClick(dialog.txtChatSend.widget(), Qt::Key_Return);
    QTest::keyClick(dialog.txtChatSend.widget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.okClicks, 1);
    EXPECT_EQ(dialog.cancelClicks, 1);
    // A multi-line box keeps its Enter.
    QTest::keyClick(dialog.PopUpText.widget(), Qt::Key_Return);
    // Still 1 from the Return in the single-line box: this second Return went into the text, as a
    // carriage return and a line feed.
    EXPECT_EQ(dialog.okClicks, 1);
    EXPECT_EQ(dialog.PopUpText.text(), QStringLiteral("\r\n"));
}

TEST_F(KeyboardTest, enterOnAFocusedButtonClicksThatButton)
{
    KeysForm dialog;
    dialog.withButtons = true;
    dialog.show();
    // The cancel button is used because it is not the default one: if Return went to the default
    // button regardless, okClicks would be 1.
    QTest::keyClick(dialog.cmdCancel.widget(), Qt::Key_Return);
    EXPECT_EQ(dialog.cancelClicks, 1);
    EXPECT_EQ(dialog.okClicks, 0);
}

TEST_F(KeyboardTest, withoutADefaultButtonEnterReachesKeyPress)
{
    // The fixture's form leaves withButtons false, so no button claims the Return and it goes on
    // to the control as KeyAscii 13.
    QTest::keyClick(edit, Qt::Key_Return);
    const bool sawEnter = std::any_of(form.seen.begin(), form.seen.end(), [](const KeySeen& k) {
        return k.who == QStringLiteral("control") && k.what == QStringLiteral("press") && k.code == 13;
    });
    EXPECT_TRUE(sawEnter);
}

TEST_F(KeyboardTest, keysOfAFormWithoutAFocusedControlGoToTheForm)
{
    // Sent to the form's window itself and not to a control; the first entry must then be the
    // form's, with 113 for F2.
    QTest::keyClick(form.window(), Qt::Key_F2);
    ASSERT_FALSE(form.seen.empty());
    EXPECT_EQ(form.seen.front(), (KeySeen{QStringLiteral("form"), QStringLiteral("down"), 113, 0}));
}

} // namespace
} // namespace forms::testing
