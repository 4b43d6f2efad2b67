// The standard controls' values and events: check boxes, option buttons,
// combo and list boxes, sliders, labels, command buttons.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/Slider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace forms::testing {
namespace {

// Drives the standard controls both from code and through simulated input on their Qt widgets, and
// checks which events each way raises. The form's handlers append a line to events, often with the
// control's current value, so a test can compare what was raised, in what order and with which
// value already in place. The fixture shows the form before each test, and tests clear the log
// where setting up a step would itself add entries. design() supplies the special cases: an option
// button in another container, a slider limited to 60 and a combo box that takes only listed
// entries.
class DialogForm final : public Form {
public:
    DialogForm()
        : Form(QStringLiteral("frmHeartBeat"))
    {
        chckPer.click = [this] { events.push_back(QStringLiteral("chckPer %1").arg(chckPer.value())); };
        optEnable.click = [this] { events.push_back(QStringLiteral("optEnable")); };
        optDisable.click = [this] { events.push_back(QStringLiteral("optDisable")); };
        sldrInterval.change = [this] { events.push_back(QStringLiteral("change %1").arg(sldrInterval.value())); };
        sldrInterval.click = [this] { events.push_back(QStringLiteral("slider click")); };
        PhoneNoCombo.change = [this] { events.push_back(QStringLiteral("combo change ") + PhoneNoCombo.text()); };
        PhoneNoCombo.click = [this] { events.push_back(QStringLiteral("combo click")); };
        lstShows.click = [this] { events.push_back(QStringLiteral("list click ") + lstShows.text()); };
    }

    CheckBox chckPer{*this, QStringLiteral("chckPer")};
    OptionButton optEnable{*this, QStringLiteral("optEnable")};
    OptionButton optDisable{*this, QStringLiteral("optDisable")};
    Frame otherGroup{*this, QStringLiteral("otherGroup")};
    OptionButton optElsewhere{*this, QStringLiteral("optElsewhere")};
    Slider sldrInterval{*this, QStringLiteral("sldrInterval")};
    ComboBox PhoneNoCombo{*this, QStringLiteral("PhoneNoCombo")};
    ComboBox cmbVisible{*this, QStringLiteral("cmbVisible")};
    ListBox lstShows{*this, QStringLiteral("lstShows")};
    Label LineNum{*this, QStringLiteral("LineNum")};

    std::vector<QString> events;

protected:
    void design() override
    {
        // Moving this button into the frame puts it in a different exclusive group from optEnable
        // and optDisable, which stay together.
        optElsewhere.setContainer(otherGroup);
        sldrInterval.setMax(60);
        cmbVisible.setStyle(ComboStyle::DropDownList);
        cmbVisible.addItem(QStringLiteral("Visible"));
        cmbVisible.addItem(QStringLiteral("Hidden"));
    }
};

class ControlsTest : public FormsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the form is shown; the form itself is already
        // constructed by then, as a member of the fixture.
        FormsTest::SetUp();
        form.show();
    }
    DialogForm form;
};

TEST_F(ControlsTest, aUserClickOnACheckBoxChecksClearedAndGreyedBoxesAndClearsCheckedOnes)
{
    struct Case {
        int before;
        int after;
    };
    // Qt's own three-state cycle would take a cleared box to partly checked; here a click never
    // leads to 2. The numbers also differ from Qt's: 2 is greyed here, while Qt::PartiallyChecked
    // is 1 and Qt::Checked is 2.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
        form.chckPer.setValue(c.before);
        // Setting the value from code raises Click as well when it changes it, as from 0 to 2 for
        // the last case, so the log is emptied before the user's click.
        form.events.clear();
        // The point lies near the left edge, on the box itself; the default, the widget's centre,
        // may miss the area that a QCheckBox responds to.
        QTest::mouseClick(form.chckPer.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        EXPECT_EQ(form.chckPer.value(), c.after) << c.before;
        EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("chckPer %1").arg(c.after)}));
    }
}

TEST_F(ControlsTest, aGreyedCheckBoxShowsPartlyCheckedAndCodeChangesRaiseClick)
{
    form.chckPer.setValue(2);
    EXPECT_EQ(qobject_cast<QCheckBox*>(form.chckPer.widget())->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("chckPer 2")}));
    // Setting the value it already has raises nothing, so the log stays at one entry. The valid
    // values are 0 to 2, and 3 throws.
    form.chckPer.setValue(2);
    EXPECT_EQ(form.events.size(), 1u);
    EXPECT_THROW(form.chckPer.setValue(3), RuntimeError);
}

TEST_F(ControlsTest, optionButtonsOfOneContainerExcludeEachOtherAndCodeRaisesClick)
{
    form.optElsewhere.setValue(true);
    form.optEnable.setValue(true);
    // optElsewhere has no handler, so setting it leaves no entry here.
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("optEnable")}));
    form.optDisable.setValue(true);
    EXPECT_FALSE(form.optEnable.value());
    EXPECT_TRUE(form.optDisable.value());
    EXPECT_TRUE(form.optElsewhere.value()); // another container
    form.optDisable.setValue(true);         // already set: no Click
    // The two entries are the selections of optEnable and optDisable; optEnable being cleared by
    // its neighbour raised no Click of its own.
    EXPECT_EQ(form.events.size(), 2u);
    QTest::mouseClick(form.optEnable.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_TRUE(form.optEnable.value());
    EXPECT_EQ(form.events.back(), QStringLiteral("optEnable"));
}

TEST_F(ControlsTest, sliderChangeFollowsEveryValueChangeAndClickOnlyTheUser)
{
    form.sldrInterval.setValue(3);
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("change 3")}));
    form.events.clear();
    // One key press moves the slider by one step, from 3 to 4, and raises Change alone: Click
    // belongs to the mouse.
    QTest::keyClick(form.sldrInterval.widget(), Qt::Key_Right);
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("change 4")}));
    form.events.clear();
    QTest::mouseClick(form.sldrInterval.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    // Only the last entry is compared, because a click in the groove may also move the value and
    // log a Change first.
    EXPECT_EQ(form.events.back(), QStringLiteral("slider click"));
    try {
        // 61 is the first value above the maximum of 60 set in design().
        form.sldrInterval.setValue(61);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errors::InvalidPropertyValue);
    }
}

TEST_F(ControlsTest, anEditableComboKeepsListAndTextApartAndNeverCompletesOrInserts)
{
    form.PhoneNoCombo.addItem(QStringLiteral("5551234"));
    form.PhoneNoCombo.addItem(QStringLiteral("5559876"));
    EXPECT_EQ(form.PhoneNoCombo.listCount(), 2);
    EXPECT_EQ(form.PhoneNoCombo.list(0), QStringLiteral("5551234"));
    // A plain QComboBox makes the first entry added to an empty list current, which would put
    // "5551234" into the text; here adding entries must leave it empty.
    EXPECT_EQ(form.PhoneNoCombo.text(), QString());
    auto* combo = qobject_cast<QComboBox*>(form.PhoneNoCombo.widget());
    // "555" begins both entries, so Qt's usual inline completion would extend it, and Return would
    // usually insert it as a third entry. The unchanged text and the count of 2 show that neither
    // happens.
    QTest::keyClicks(combo, QStringLiteral("555"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(form.PhoneNoCombo.text(), QStringLiteral("555"));
    EXPECT_EQ(form.PhoneNoCombo.listCount(), 2);
    EXPECT_EQ(form.events.back(), QStringLiteral("combo change 555"));

    form.PhoneNoCombo.setListIndex(1);
    EXPECT_EQ(form.PhoneNoCombo.text(), QStringLiteral("5559876"));
    // Selecting an entry from code counts as a Click too, and that Click is the last event raised.
    EXPECT_EQ(form.events.back(), QStringLiteral("combo click"));

    form.PhoneNoCombo.clear();
    EXPECT_EQ(form.PhoneNoCombo.listCount(), 0);
    EXPECT_EQ(form.PhoneNoCombo.text(), QString());
    EXPECT_EQ(form.PhoneNoCombo.listIndex(), -1);
}

TEST_F(ControlsTest, aDropDownListTakesOnlyItsOwnEntriesAsText)
{
    form.cmbVisible.setListIndex(1);
    EXPECT_EQ(form.cmbVisible.text(), QStringLiteral("Hidden"));
    // Setting the text of a drop-down list selects the matching entry, so "Visible" moves the
    // index from 1 to 0. Text that matches no entry is an error instead of new content.
    form.cmbVisible.setText(QStringLiteral("Visible"));
    EXPECT_EQ(form.cmbVisible.listIndex(), 0);
    try {
        form.cmbVisible.setText(QStringLiteral("Sometimes"));
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 383);
    }
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(form.cmbVisible.setListIndex(2), RuntimeError);
}

TEST_F(ControlsTest, aListBoxGivesTheSelectedTextOrNothing)
{
    EXPECT_EQ(form.lstShows.text(), QString());
    form.lstShows.addItem(QStringLiteral("Morning Show"));
    form.lstShows.addItem(QStringLiteral("Late Show"));
    EXPECT_EQ(form.lstShows.text(), QString());
    auto* list = qobject_cast<QListWidget*>(form.lstShows.widget());
    // The focus frame alone, as the list's getting the focus puts it on the first entry.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // The index follows the selection, not Qt's current row: row 0 is current here but not
    // selected, so the list reports -1, gives no text and raises no Click.
    EXPECT_EQ(form.lstShows.listIndex(), -1);
    EXPECT_EQ(form.lstShows.text(), QString());
    EXPECT_TRUE(form.events.empty());
    list->setCurrentRow(1); // as a user's selection does
    EXPECT_EQ(form.lstShows.text(), QStringLiteral("Late Show"));
    EXPECT_EQ(form.events.back(), QStringLiteral("list click Late Show"));
    form.lstShows.removeItem(1);
    // Removing the selected entry leaves nothing selected, even though "Morning Show" remains and
    // Qt tends to move the selection to a neighbour.
    EXPECT_EQ(form.lstShows.listIndex(), -1);
    EXPECT_EQ(form.lstShows.text(), QString());
}

TEST_F(ControlsTest, aLabelShowsItsCaptionAlignedAndCanBeTransparent)
{
    form.LineNum.setCaption(QStringLiteral("13"));
    form.LineNum.setAlignment(Alignment::Center);
    form.LineNum.setBackStyle(BackStyle::Transparent);
    auto* label = qobject_cast<QLabel*>(form.LineNum.widget());
    EXPECT_EQ(label->text(), QStringLiteral("13"));
    // The alignment is tested as a flag because the value can carry a vertical part as well.
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(label->autoFillBackground());
    form.LineNum.setBackStyle(BackStyle::Opaque);
    EXPECT_TRUE(label->autoFillBackground());
}

TEST_F(ControlsTest, captionsShowAmpersandsAsTheAccessKeyRuleSays)
{
    EXPECT_EQ(displayedCaption(QStringLiteral("&System Info...")), QStringLiteral("System Info..."));
    EXPECT_EQ(displayedCaption(QStringLiteral("AT&&T")), QStringLiteral("AT&T"));
    EXPECT_EQ(displayedCaption(QStringLiteral("one\r\ntwo")), QStringLiteral("one\ntwo"));
}

TEST_F(ControlsTest, colorsAndFontsReadBackAsSet)
{
    form.LineNum.setBackColor(RGB(237, 239, 239));
    form.LineNum.setForeColor(vbButtonText);
    form.LineNum.setFontName(QStringLiteral("Arial"));
    form.LineNum.setFontSize(9.75f);
    form.LineNum.setFontBold(true);
    EXPECT_EQ(form.LineNum.backColor(), RGB(237, 239, 239));
    // The system colour reads back as the reference that was set, not as the RGB value it stands
    // for at the moment.
    EXPECT_EQ(form.LineNum.foreColor(), vbButtonText);
    EXPECT_LT(form.LineNum.foreColor(), 0); // a system-colour reference reads negative
    EXPECT_EQ(form.LineNum.font().size, 9.75f);
    // 9.75 has an exact binary form, so the float that was set and Qt's double compare equal
    // without a tolerance.
    EXPECT_EQ(form.LineNum.widget()->font().pointSizeF(), 9.75);
    EXPECT_EQ(form.LineNum.widget()->palette().color(QPalette::Window), QColor(237, 239, 239));
}

TEST_F(ControlsTest, toolTipsShowWhatWasSetAndZOrderPutsAControlOverOrUnderItsNeighbours)
{
    form.PhoneNoCombo.setToolTipText(QStringLiteral("Type the number you wish to dial or use the keypad."));
    EXPECT_EQ(form.PhoneNoCombo.widget()->toolTip(),
              QStringLiteral("Type the number you wish to dial or use the keypad."));
    form.PhoneNoCombo.setToolTipText(QString());
    EXPECT_TRUE(form.PhoneNoCombo.widget()->toolTip().isEmpty());

    // The list is fetched anew on each call, since raising or lowering a control reorders its
    // parent's children; the last child is the topmost.
    const auto stacking = [this] { return form.LineNum.widget()->parentWidget()->children(); };
    // Without an argument, zOrder brings the control to the front.
    form.chckPer.zOrder();
    EXPECT_EQ(stacking().last(), form.chckPer.widget());
    form.LineNum.zOrder(ZOrderPosition::BringToFront);
    EXPECT_EQ(stacking().last(), form.LineNum.widget());
    form.LineNum.zOrder(ZOrderPosition::SendToBack);
    // Only the order of the two controls is compared, so LineNum need not be the very first child.
    EXPECT_LT(stacking().indexOf(form.LineNum.widget()), stacking().indexOf(form.chckPer.widget()));
}

} // namespace
} // namespace forms::testing
