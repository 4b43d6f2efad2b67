// Text boxes: Change from the user and from code, KeyPress with KeyAscii,
// MaxLength, password character, SelStart, multi-line text.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/Color.h"
#include "platform/forms/TextBox.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace forms::testing {
namespace {

// Drives real Qt widgets with simulated keys and checks the text, caret and event counts that the
// form's text boxes then report. The form's constructor installs the handlers, while design() sets
// limits, alignment, password character and multi-line mode; the fixture shows the form before
// each test body runs. Handlers work by reference: what they leave in the key value decides what
// the box inserts. Two counters record Change events, one for the box being edited and one for the
// box its handler fills. The last test reckons colour contrast from the widget's palette.
class EditorForm final : public Form {
public:
    EditorForm()
        : Form(QStringLiteral("ShowScheduler"))
    {
        ShowStartTime.change = [this] {
            ++startChanges;
            // A Change handler that sets another box's text chains its Change.
            EndTimeField.setText(ShowStartTime.text());
        };
        EndTimeField.change = [this] { ++endChanges; };
        PhoneNo.keyPress = [this](int& ascii) {
            // Only digits; the caret goes to the end before the box inserts.
            if (ascii < '0' || ascii > '9') {
                // Zero tells the box to insert nothing. Backspace arrives here as well, as 8,
                // which lies below '0', so this filter also stops it from erasing.
                ascii = 0;
                return;
            }
            PhoneNo.setSelStart(static_cast<int>(PhoneNo.text().size()));
        };
        Upper.keyPress = [](int& ascii) {
            // The capitals lie 32 below the small letters: 'a' is 97 and becomes 65, 'A'. Other
            // characters, such as '1', pass through unchanged.
            if (ascii >= 'a' && ascii <= 'z')
                ascii -= 32;
        };
    }

    TextBox ShowStartTime{*this, QStringLiteral("ShowStartTime")};
    TextBox EndTimeField{*this, QStringLiteral("EndTimeField")};
    TextBox PhoneNo{*this, QStringLiteral("PhoneNo")};
    TextBox Upper{*this, QStringLiteral("Upper")};
    TextBox UserText{*this, QStringLiteral("UserText")};
    TextBox txtPassword{*this, QStringLiteral("txtPassword")};
    TextBox PopUpText{*this, QStringLiteral("PopUpText")};

    int startChanges = 0;
    int endChanges = 0;

protected:
    void design() override
    {
        UserText.setMaxLength(30);
        UserText.setAlignment(Alignment::Center);
        txtPassword.setPasswordChar(QStringLiteral("*"));
        PopUpText.setMultiLine(true);
        PopUpText.setScrollBars(ScrollBars::Vertical);
    }
};

class TextBoxTest : public FormsTest {
protected:
    // The form is a member, so its constructor has already run when SetUp starts; only showing it
    // waits for the base class's SetUp.
    void SetUp() override
    {
        FormsTest::SetUp();
        form.show();
    }
    EditorForm form;
};

TEST_F(TextBoxTest, changeIsRaisedWhenCodeSetsTheTextAndChainsThroughHandlers)
{
    form.ShowStartTime.setText(QStringLiteral("10:00"));
    // One assignment raises both counters: the start box's handler copies the text to the end box,
    // whose own Change has run by the time setText returns.
    EXPECT_EQ(form.startChanges, 1);
    EXPECT_EQ(form.endChanges, 1);
    EXPECT_EQ(form.EndTimeField.text(), QStringLiteral("10:00"));
    // The same text again changes nothing.
    form.ShowStartTime.setText(QStringLiteral("10:00"));
    EXPECT_EQ(form.startChanges, 1);
}

TEST_F(TextBoxTest, changeIsRaisedForEveryCharacterTheUserTypes)
{
    QTest::keyClicks(form.ShowStartTime.widget(), QStringLiteral("9:5"));
    // Three characters give three Change events, and each one copies the text so far: "9", "9:",
    // "9:5".
    EXPECT_EQ(form.startChanges, 3);
    EXPECT_EQ(form.EndTimeField.text(), QStringLiteral("9:5"));
}

TEST_F(TextBoxTest, keyAsciiZeroSwallowsAndACaretMovedInKeyPressTakesTheCharacter)
{
    form.PhoneNo.setText(QStringLiteral("55"));
    form.PhoneNo.setSelStart(0);
    QTest::keyClick(form.PhoneNo.widget(), Qt::Key_1);
    QTest::keyClick(form.PhoneNo.widget(), Qt::Key_A);
    QTest::keyClick(form.PhoneNo.widget(), Qt::Key_Backspace);
    // The caret stood at 0, but the handler moved it to 2 before the insertion, so '1' lands
    // behind "55". The letter and the Backspace were both zeroed and left no trace.
    EXPECT_EQ(form.PhoneNo.text(), QStringLiteral("551"));
    // Delete is no KeyPress: it edits the box all the same.
    form.PhoneNo.setSelStart(0);
    QTest::keyClick(form.PhoneNo.widget(), Qt::Key_Delete);
    EXPECT_EQ(form.PhoneNo.text(), QStringLiteral("51"));
}

TEST_F(TextBoxTest, aChangedKeyAsciiIsInsertedInsteadOfTheKey)
{
    QTest::keyClicks(form.Upper.widget(), QStringLiteral("ab1"));
    EXPECT_EQ(form.Upper.text(), QStringLiteral("AB1"));
}

TEST_F(TextBoxTest, maxLengthLimitsTypingButNotCode)
{
    // Five more than the limit of 30 are typed, and the surplus is dropped. The 40 characters set
    // from code below are kept in full.
    QTest::keyClicks(form.UserText.widget(), QString(35, QLatin1Char('x')));
    EXPECT_EQ(form.UserText.text().size(), 30);
    form.UserText.setText(QString(40, QLatin1Char('y')));
    EXPECT_EQ(form.UserText.text().size(), 40);
}

TEST_F(TextBoxTest, aPasswordBoxShowsItsCharacterAndKeepsTheText)
{
    auto* line = qobject_cast<QLineEdit*>(form.txtPassword.widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    QTest::keyClicks(line, QStringLiteral("Vardo"));
    EXPECT_EQ(form.txtPassword.text(), QStringLiteral("Vardo"));
}

TEST_F(TextBoxTest, selStartAndSelLengthSelectAndSelTextReplaces)
{
    form.UserText.setText(QStringLiteral("Hello world"));
    form.UserText.setSelStart(6);
    form.UserText.setSelLength(5);
    EXPECT_EQ(form.UserText.selText(), QStringLiteral("world"));
    form.UserText.setSelText(QStringLiteral("desk"));
    EXPECT_EQ(form.UserText.text(), QStringLiteral("Hello desk"));
    // Replacing the selection leaves the caret behind the new text: start 6 plus the 4 letters of
    // "desk" is 10, also the length of the whole text.
    EXPECT_EQ(form.UserText.selStart(), 10);
    form.UserText.setSelStart(99); // beyond the end: at the end
    EXPECT_EQ(form.UserText.selStart(), 10);
}

TEST_F(TextBoxTest, aMultiLineBoxKeepsCrLfInItsTextAndCountsItInSelStart)
{
    form.PopUpText.setText(QStringLiteral("one\r\ntwo"));
    auto* edit = qobject_cast<QPlainTextEdit*>(form.PopUpText.widget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("one\ntwo"));
    form.PopUpText.setSelStart(5);
    // The control counts CR and LF as two characters, the Qt document as one. Offset 5, the 't' of
    // "two", is therefore position 4 in the widget, and reading it back must add the one again.
    EXPECT_EQ(edit->textCursor().position(), 4);
    EXPECT_EQ(form.PopUpText.selStart(), 5);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(form.PopUpText.text(), QStringLiteral("one\r\nxtwo"));
}

// The contrast of two colours as the web's accessibility guidelines reckon
// it; 4.5 is their floor for ordinary text.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Undoes the gamma curve of one sRGB channel, given as 0 to 1, since the weights below
        // hold only for linear light.
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
            + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. Black on
    // white gives 1.05 / 0.05 = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(TextBoxTest, aDisabledBoxKeepsItsTextReadableOnItsBackColour)
{
    // The grey is the harder case: its luminance is about 0.53, so the text must stay below about
    // 0.08 to reach 4.5, while on white about 0.18 is enough.
    for (const OleColor back : {RGB(192, 192, 192), RGB(255, 255, 255)}) {
        form.EndTimeField.setBackColor(back);
        form.EndTimeField.setEnabled(false);
        const QPalette palette = form.EndTimeField.widget()->palette();
        const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
        EXPECT_GE(contrast(text, toQColor(back)), 4.5) << text.name().toStdString();
        EXPECT_NE(text, palette.color(QPalette::Active, QPalette::Text)) << "still looks disabled";
    }
}

} // namespace
} // namespace forms::testing
