// The dial pad on a desk joined to a show on hubsim: keypad and typed keys go
// out at once and mark the chosen line as an outgoing call, a number keeps
// thirty characters, the redial list keeps ten numbers, and only dial keys
// ever reach the box or the wire, whatever is pasted into it.

#include "tests/desk/lineboard/CallControlTest.h"

#include "desk/lineboard/LineButtons.h"
#include "desk/lineboard/StudioButtons.h"
#include "desk/session/ConnectionStates.h"
#include "desk/state/DeskState.h"

#include "platform/forms/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

using desk_testing::AttachAs;
using Requests = std::vector<std::string>;

Requests dialKeys(const std::string& number) {
    Requests keys;
    for (char c : number)
        keys.push_back("PostDialKey SSN_=0 KEY_=" + std::to_string(static_cast<int>(c)));
    return keys;
}

class DialFormTest : public desk_testing::CallControlTest {
protected:
    DialForm& pad() { return desk().dialForm(); }

    void openPad() {
        desk().DialButton.setEnabled(true);
        clickWithMouse(desk().DialButton);
        ASSERT_TRUE(pad().isVisible());
    }
    // The number box takes the keys; its text is edited in the line inside it.
    QWidget* numberBox() { return pad().PhoneNoCombo.widget(); }
    QLineEdit* numberEdit() { return qobject_cast<QComboBox*>(numberBox())->lineEdit(); }
    // The keypad, by the keys' characters.
    void pressKeypad(const std::string& keys) {
        for (char key : keys) {
            const int index = key == '*' ? 10 : key == '#' ? 11 : key - '0';
            clickWithMouse(pad().PhButton[index]);
        }
    }
    QStringList listed() {
        QStringList entries;
        for (int i = 0; i < pad().PhoneNoCombo.listCount(); ++i)
            entries << pad().PhoneNoCombo.list(i);
        return entries;
    }
};

TEST_F(DialFormTest, keypadKeysGoOutAtOnceAndTheServerDialsThemOnTheChosenLine) {
    storeLogToFile();
    join(AttachAs::Talent);
    typeKey(Qt::Key_F1); // line 1 taken out on hybrid 1
    openPad();
    pressKeypad("5*#0");
    EXPECT_EQ(requestsReceived(),
              (Requests{"PostLineButton SSN_=0 LINE=0 COL_=0", "PostDialKey SSN_=0 KEY_=53",
                        "PostDialKey SSN_=0 KEY_=42", "PostDialKey SSN_=0 KEY_=35",
                        "PostDialKey SSN_=0 KEY_=48"}));
    EXPECT_NE(lineRow(0).find("dir=out clid=\"5*#0\""), std::string::npos) << lineRow(0);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("5*#0"));
    EXPECT_TRUE(pad().PhoneNoCombo.hasFocus());
    EXPECT_EQ(pad().PhoneNoCombo.selStart(), 4);
    EXPECT_EQ(desk().state.lineBoard.LineDirection[0], QStringLiteral("Out"));
    EXPECT_TRUE(
        logMessages().contains(QStringLiteral("Send To Dll - PostDialKey - Session=0,Key=53")));
}

TEST_F(DialFormTest, onlyTypedDialKeysAreSentAndEveryOneGoesToTheEndOfTheNumber) {
    join(AttachAs::Talent);
    openPad();
    QWidget* box = numberBox();
    // * and # are typed with Shift, each with its key's code.
    QTest::keyClicks(box, QStringLiteral("1*2a#"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    numberEdit()->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_3);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("1*2#3"));
    // Delete is no key press: it edits the box and sends nothing.
    numberEdit()->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("*2#3"));
    EXPECT_EQ(requestsReceived(), dialKeys("1*2#3"));
}

TEST_F(DialFormTest, aNumberKeepsThirtyCharactersAndMoreKeysSendNothing) {
    join(AttachAs::Talent);
    openPad();
    const std::string thirty = "123456789012345678901234567890";
    pressKeypad(thirty);
    pressKeypad("4");
    QTest::keyClick(numberBox(), Qt::Key_4);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QString::fromStdString(thirty));
    EXPECT_EQ(requestsReceived(), dialKeys(thirty));
}

TEST_F(DialFormTest, redialSendsTheNumberInTheBoxOrTheLastOneStored) {
    join(AttachAs::Talent);
    desk().state.lineBoard.SelectedLine = 15;
    openPad();
    // Nothing in the box and nothing stored: nothing at all.
    clickWithMouse(pad().RedialButton);
    EXPECT_TRUE(desk().state.lineBoard.LineDirection[15].isEmpty());

    pressKeypad("555");
    pad().unload(); // closing keeps the number
    openPad();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("555")});
    EXPECT_TRUE(pad().PhoneNoCombo.text().isEmpty());
    clickWithMouse(pad().RedialButton);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("555"));
    clickWithMouse(pad().RedialButton);
    EXPECT_EQ(desk().state.lineBoard.LineDirection[15], QStringLiteral("Out"));
    Requests sent = dialKeys("555");
    for (const std::string& key : dialKeys("555555"))
        sent.push_back(key);
    EXPECT_EQ(requestsReceived(), sent);
}

TEST_F(DialFormTest, theRedialListKeepsTheLastTenNumbersMostRecentFirst) {
    join(AttachAs::Talent);
    openPad();
    for (int n = 1; n <= 11; ++n) {
        pressKeypad(std::to_string(n));
        pad().StoreNumber();
        EXPECT_TRUE(pad().PhoneNoCombo.text().isEmpty());
    }
    pressKeypad("11");
    pad().StoreNumber();
    EXPECT_EQ(listed(), (QStringList{"11", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
    EXPECT_EQ(pad().RedialNumbers()[9], QStringLiteral("3"));
}

TEST_F(DialFormTest, anAcceptedLineOrDropButtonKeepsTheNumberButAHoldDoesNot) {
    join(AttachAs::Talent);
    useFourHybrids();
    openPad();
    pressKeypad("1");
    clickWithMouse(desk().HoldButtCol1);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("1"));
    clickWithMouse(desk().LineButtonCol3[4]);
    EXPECT_TRUE(pad().PhoneNoCombo.text().isEmpty());
    pressKeypad("2");
    clickWithMouse(desk().DropButtCol2);
    pressKeypad("3");
    EXPECT_EQ(listed(), (QStringList{"2", "1"}));
    // Hybrid 3's line 5 is line 5 of the direction marks, the slot of hybrids 1 and 2.
    EXPECT_EQ(desk().state.lineBoard.SelectedLine, 4);
    EXPECT_EQ(desk().state.lineBoard.LineDirection[4], QStringLiteral("Out"));
    EXPECT_TRUE(desk().state.lineBoard.LineDirection[16].isEmpty());
    // One pad only: Dial brings the same one up.
    DialButton_Click(desk(), pad());
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("3"));
}

TEST_F(DialFormTest, pastedTextKeepsOnlyDialKeysSoRedialSendsNothingElse) {
    join(AttachAs::Talent);
    typeKey(Qt::Key_F2);
    openPad();
    numberEdit()->insert(QStringLiteral("555-0142"));
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("5550142"));
    EXPECT_EQ(requestsReceived(), Requests{"PostLineButton SSN_=0 LINE=1 COL_=0"});
    clickWithMouse(pad().RedialButton);
    EXPECT_EQ(requestsReceived(), dialKeys("5550142"));
    EXPECT_NE(lineRow(1).find("clid=\"5550142\""), std::string::npos) << lineRow(1);

    pad().StoreNumber();
    numberEdit()->insert(QStringLiteral("Tel. 1234567890 1234567890 1234567890 1234567890"));
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("123456789012345678901234567890"));
    pad().StoreNumber();
    EXPECT_EQ(pad().RedialNumbers()[0], QStringLiteral("123456789012345678901234567890"));
    EXPECT_EQ(requestsReceived(), Requests{});
}

TEST_F(DialFormTest, aRefusedKeyIsReportedOnceAndOnlyATypedOneStaysInTheBox) {
    loadDesk();
    desk().show();
    EnableCallControls(desk().desk());
    openPad();
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    pressKeypad("5");
    EXPECT_EQ(linkDownBoxes(), 1);
    EXPECT_TRUE(pad().PhoneNoCombo.text().isEmpty());
    EXPECT_TRUE(desk().state.lineBoard.LineDirection[0].isEmpty());
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    QTest::keyClick(numberBox(), Qt::Key_7);
    EXPECT_EQ(linkDownBoxes(), 2);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("7"));
    // A refused line button keeps the number where it is.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    clickWithMouse(desk().LineButtonCol1[0]);
    EXPECT_EQ(pad().PhoneNoCombo.text(), QStringLiteral("7"));
    EXPECT_EQ(linkDownBoxes(), 3);
}

} // namespace
