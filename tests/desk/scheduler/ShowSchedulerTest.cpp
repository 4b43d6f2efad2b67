// The schedule editor: typing times, completing or refusing them when a box
// is left, saving and loading, the File menu, closing with the save
// question, and the unseen load that hands the schedule to the countdown.

#include "tests/desk/scheduler/ScheduleFiles.h"
#include "tests/platform/forms/FormsTest.h"

#include "desk/scheduler/ScheduleCountdown.h"
#include "desk/scheduler/ShowScheduler.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

using forms::CommonDialog;
using forms::CommonDialogAction;
using forms::MsgBoxRequest;
using forms::MsgBoxResult;
using scheduler_testing::StoredRecord;
using scheduler_testing::storedRecords;

// The dot makes this a name that need not serve as a table name, so the tests ask
// ScheduleTableName for the table.
const QString Show = QStringLiteral("Dr. Joe");

// Joins the editor to a real window and desk state, so a test can follow a schedule from the boxes
// through the file to the countdown. Message boxes and file dialogs are answered by code that has
// to be set up before the step that raises them.
class ShowSchedulerTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        state.session.CurrentShowName = Show;
        window.mnuSchedulerEnable.click = [this] {
            mnuSchedulerEnable_Click(window, state.schedule, state.layout);
        };
    }
    void TearDown() override {
        // A test that stopped at a failed ASSERT can leave the editor open. It is hidden and
        // unloaded before the window, whose menu item it was given.
        if (editor.isLoaded() && editor.isVisible())
            editor.hide();
        editor.unload();
        window.unload();
        FormsTest::TearDown();
    }

    QString file(const QString& name) const { return m_folder.path() + QLatin1Char('/') + name; }
    // A schedule file with the show's empty table, named as the desk's file.
    QString scheduleFile() {
        const QString path = file(QStringLiteral("shows.db"));
        // CreateDB refuses an existing file, so a second call in the same test just names the file
        // again.
        if (!QFile::exists(path))
            ScheduleDatabase::CreateDB(path, Show);
        state.schedule.ScheduleFilePath = path;
        return path;
    }
    void openEditor() {
        editor.show();
        ASSERT_TRUE(editor.isVisible());
    }
    // Types into a box as the user would.
    void type(forms::TextBox& box, const QString& keys) {
        // Taking the focus makes the box that had it check its text. Typing here can therefore
        // complete, clear or complain about another box, and an expected message must be set up
        // first.
        box.setFocus();
        QTest::keyClicks(box.widget(), keys);
    }
    // Start times are not filled in, since the editor derives them: row 0 takes the show's start,
    // and each later row the end time of the row before.
    void fill(int row, const QString& end, const QString& text) {
        editor.EndTimeField[row].setText(end);
        editor.TextField[row].setText(text);
    }
    void expectMessage(const QString& prompt) {
        // The prompt is copied into the answer, which runs only when the box comes up, after this
        // helper has returned.
        dialogs().answerMessageBox([prompt](const MsgBoxRequest& box) {
            EXPECT_EQ(box.prompt, prompt);
            return MsgBoxResult::Ok;
        });
    }
    void expectSaveQuestion(MsgBoxResult answer) {
        dialogs().answerMessageBox([answer](const MsgBoxRequest& box) {
            // The question names the file without its folder, so this helper fits only tests that
            // work on scheduleFile's shows.db.
            EXPECT_EQ(box.prompt, QStringLiteral("Do you want to save the changes you made to "
                                                 "shows.db?"));
            EXPECT_EQ(box.title, QStringLiteral("Show Scheduler"));
            EXPECT_EQ(box.buttons, forms::MsgBoxButtons::YesNoCancel);
            return answer;
        });
    }
    void chooseInDialog(const QString& path, CommonDialogAction expected) {
        dialogs().answerCommonDialog(
            [path, expected](CommonDialog& dialog, CommonDialogAction action) {
                EXPECT_EQ(action, expected);
                // Setting the name and returning true stands for a file chosen and confirmed;
                // returning false would be a cancelled dialog.
                dialog.setFileName(path);
                return true;
            });
    }

    // The window and the state are declared before the editor because it is built from them, and
    // they outlive it for the same reason. The function passed last runs the handler that the menu
    // item has, so the editor switches the scheduler the way the menu does.
    ScoraWindow window;
    DeskState state;
    ShowScheduler editor{state.schedule, state.session, window.mnuSchedulerEnable, [this] {
                             mnuSchedulerEnable_Click(window, state.schedule, state.layout);
                         }};

private:
    QTemporaryDir m_folder;
};

TEST_F(ShowSchedulerTest, everyRowAndBothEventColumnsLieInTheEditorAsDesignedAndEnlarged) {
    openEditor();
    const auto insideClientArea = [this](const forms::Control& box) {
        return box.left() >= 0 && box.top() >= 0 &&
               box.left() + box.width() <= editor.scaleWidth() &&
               box.top() + box.height() <= editor.scaleHeight();
    };
    // The second pass enlarges the editor by half, so boxes that are moved or stretched with it
    // are checked against the larger area.
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        if (scale != 1.0)
            editor.move(0, 0, editor.width() * scale, editor.height() * scale);
        // The last two rows of each column, since these come nearest to the lower edge; row 19
        // ends the left column and row 39 the right one.
        for (const int row : {18, 19, 38, 39}) {
            EXPECT_TRUE(insideClientArea(editor.StartTimeField[row])) << row;
            EXPECT_TRUE(insideClientArea(editor.EndTimeField[row])) << row;
            EXPECT_TRUE(insideClientArea(editor.TextField[row])) << row;
        }
        EXPECT_TRUE(insideClientArea(editor.lblEvent[1]));
    }
}

TEST_F(ShowSchedulerTest, typedTimesAreFilteredChainedAndCompletedWhenABoxIsLeft) {
    scheduleFile();
    openEditor();
    EXPECT_EQ(editor.caption(), "Show Scheduler - " + state.schedule.ScheduleFilePath);
    type(editor.ShowStartTime, QStringLiteral("1000"));
    // Colons are put in after each pair of digits, and row 0's start follows the show's start
    // while it is still being typed.
    EXPECT_EQ(editor.StartTimeField[0].text(), QStringLiteral("10:00:"));
    // Moving on to the stop time leaves the start box, which completes 10:00: to 10:00:00.
    type(editor.ShowStopTime, QStringLiteral("11"));
    EXPECT_EQ(editor.ShowStartTime.text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(editor.StartTimeField[0].text(), QStringLiteral("10:00:00"));
    expectMessage(QStringLiteral("Invalid data! The time is incomplete: enter it as hh:nn:ss."));
    // Leaving with just 11 typed is refused: the box is emptied and takes the focus back, so the
    // next typing begins from nothing.
    editor.EndTimeField[0].setFocus();
    EXPECT_EQ(editor.ShowStopTime.text(), QString());
    EXPECT_TRUE(editor.ShowStopTime.hasFocus());
    type(editor.ShowStopTime, QStringLiteral("110000"));

    // Hours and minutes are enough, so 1030 becomes 10:30:00, but 103 has half a minute pair and
    // is refused. 1130 can be completed and is refused for lying after the show's stop at
    // 11:00:00. Row 1 is emptied by each refusal, which lets the next case type into it afresh.
    const struct {
        int row;
        const char* keys;
        const char* kept;
        const char* message;
    } cases[] = {
        {0, "1030", "10:30:00", nullptr},
        {1, "103", "", "Invalid data! The time is incomplete: enter it as hh:nn:ss."},
        {1, "1130", "",
         "Invalid data! Time in End Time field is greater than the Show Stop "
         "Time."},
        {1, "105959", "10:59:59", nullptr},
    };
    for (const auto& c : cases) {
        type(editor.EndTimeField[c.row], QString::fromLatin1(c.keys));
        // Checked before the box is left: the next row's start copies the end time as typed so
        // far, even while it is incomplete.
        EXPECT_EQ(editor.StartTimeField[c.row + 1].text(), editor.EndTimeField[c.row].text());
        if (c.message)
            expectMessage(QString::fromLatin1(c.message));
        // Leaving the box runs the check. A refused end time is cleared from the next row's start
        // as well.
        editor.TextField[c.row].setFocus();
        EXPECT_EQ(editor.EndTimeField[c.row].text(), QString::fromLatin1(c.kept)) << c.keys;
        EXPECT_EQ(editor.StartTimeField[c.row + 1].text(), QString::fromLatin1(c.kept)) << c.keys;
    }
    editor.hide();
}

// Typed as a screener types a schedule: a row's end time, Tab, its event.
// Tab goes along a row, start (which takes no focus), end and event, then
// to the next row, the left column's last row to the right column's first.
TEST_F(ShowSchedulerTest, tabGoesAlongARowSoAnEventTypedAfterItsEndTimeLandsInTheRow) {
    openEditor();
    // No schedule file is named at first, so New makes one. The assertion below then makes sure
    // the row takes input before keys are sent to it.
    chooseInDialog(file(QStringLiteral("new.db")), CommonDialogAction::Save);
    editor.mnuNew.choose();
    ASSERT_TRUE(editor.EndTimeField[0].isEnabled());
    // The box that has the focus in the editor's window, where keys go.
    const auto focused = [this] { return editor.window()->focusWidget(); };

    editor.EndTimeField[0].setFocus();
    // Here the colons are typed as well, and the result has them just once.
    QTest::keyClicks(focused(), QStringLiteral("02:13:00"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    // Letters beyond ASCII come as a keyboard layout sends them: a key with its text.
    for (const QChar letter : QString::fromUtf8("Tr\u00E1fico y tiempo en Z\u00FCrich"))
        QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
    EXPECT_EQ(editor.EndTimeField[0].text(), QStringLiteral("02:13:00"));
    EXPECT_EQ(editor.StartTimeField[1].text(), QStringLiteral("02:13:00"));
    // The box keeps what its field holds.
    EXPECT_EQ(editor.TextField[0].text(), QString::fromUtf8("Tr\u00E1fico y tiempo en "));
    EXPECT_EQ(editor.EndTimeField[1].text(), QString());

    // The check box stands before the rows.
    const struct {
        forms::TextBox* from;
        Qt::KeyboardModifiers modifiers;
        forms::Control* to;
    } steps[] = {
        {&editor.TextField[0], Qt::NoModifier, &editor.EndTimeField[1]},
        {&editor.EndTimeField[1], Qt::NoModifier, &editor.TextField[1]},
        {&editor.EndTimeField[1], Qt::ShiftModifier, &editor.TextField[0]},
        {&editor.TextField[19], Qt::NoModifier, &editor.EndTimeField[20]},
        {&editor.EndTimeField[0], Qt::ShiftModifier, &editor.chckSchEnable},
    };
    for (const auto& step : steps) {
        step.from->setFocus();
        ASSERT_TRUE(step.from->hasFocus());
        QTest::keyClick(focused(), Qt::Key_Tab, step.modifiers);
        // The focus is compared by widget, because the window knows its Qt widgets and not the
        // form's controls.
        EXPECT_EQ(focused(), step.to->widget())
            << step.from->name().toStdString() << step.from->index() << " to "
            << step.to->name().toStdString() << step.to->index();
    }
    editor.hide();
}

// A save leaves nothing to ask about: Exit right after it closes the editor
// and hands the saved schedule to the countdown as a Yes would; a change
// made after the save is asked about again.
TEST_F(ShowSchedulerTest, exitRightAfterASaveAsksNothingAndAChangeAfterItIsAskedAbout) {
    scheduleFile();
    const struct {
        const char* name;
        bool changeAfterSave;
    } cases[] = {{"saved", false}, {"changed after the save", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openEditor();
        editor.ShowStartTime.setText(QStringLiteral("10:00:00"));
        editor.ShowStopTime.setText(QStringLiteral("11:00:00"));
        fill(0, QStringLiteral("11:00:00"), QStringLiteral("Show"));
        editor.chckSchEnable.setValue(1);
        editor.mnuSave.choose();
        // Emptied after the save, so its value at the end tells whether Exit handed the schedule
        // over: 10:00:00 if it did, still empty if not.
        state.schedule.ActiveSchedule.ScheduleShowStart.clear();
        if (c.changeAfterSave) {
            editor.TextField[0].setText(QStringLiteral("News"));
            // The answer No closes the editor without saving or handing over, which leaves the
            // cleared start as it is.
            expectSaveQuestion(MsgBoxResult::No);
        }
        editor.mnuExit.choose();
        // The first case must raise no box at all, and the second exactly the one question.
        EXPECT_EQ(dialogs().messageBoxes().size(), c.changeAfterSave ? 1u : 0u);
        EXPECT_FALSE(editor.isLoaded());
        EXPECT_EQ(state.schedule.ActiveSchedule.ScheduleShowStart,
                  c.changeAfterSave ? QString() : QStringLiteral("10:00:00"));
        if (!c.changeAfterSave) {
            EXPECT_TRUE(state.schedule.SchedulerOn);
            EXPECT_TRUE(window.mnuSchedulerEnable.isChecked());
        }
    }
}

TEST_F(ShowSchedulerTest, aSavedScheduleLoadsIntoTheCountdownAndDeletedRowsStayDeleted) {
    const QString path = scheduleFile();
    openEditor();
    editor.ShowStartTime.setText(QStringLiteral("10:00:00"));
    editor.ShowStopTime.setText(QStringLiteral("11:00:00"));
    editor.chckSchEnable.setValue(1);
    fill(0, QStringLiteral("10:20:00"), QStringLiteral("News"));
    fill(1, QStringLiteral("10:40:00"), QStringLiteral("Interview"));
    fill(2, QStringLiteral("11:00:00"), QStringLiteral("Phones"));
    // Row 3 is emptied to show that the save itself writes 'End of Program' into the row after the
    // last one filled.
    editor.TextField[3].setText(QString());
    editor.mnuSave.choose();
    EXPECT_EQ(storedRecords(path, ScheduleTableName(Show)).size(), 5u)
        << "rows 0 to 2, the 'End of Program' row, and a blank one";
    EXPECT_EQ(editor.TextField[3].text(), QStringLiteral("End of Program"));

    // Row 1 becomes the last: the rows after it are gone for good.
    fill(1, QString(), QStringLiteral("Interview"));
    editor.mnuSave.choose();
    // Saved: closing asks nothing.
    editor.unload();

    // Reads the file again and fills the run-time schedule without showing the editor, so the
    // values below come from the file and not from boxes still filled.
    editor.LoadUnseen();
    const RunTimeSchedule& active = state.schedule.ActiveSchedule;
    EXPECT_EQ(active.ScheduleShowStart, QStringLiteral("10:00:00"));
    EXPECT_EQ(active.ScheduleShowStop, QStringLiteral("11:00:00"));
    // Stored blanks come back as empty time boxes.
    const QStringList starts = {"10:00:00", "10:20:00", "", "", "", ""};
    // Rows 2 to 4 come from blanked records and keep the stored blank as their text. Row 5 lies
    // past the five stored records and is empty.
    const QStringList texts = {"News", "Interview", " ", " ", " ", ""};
    for (int k = 0; k < starts.size(); ++k) {
        EXPECT_EQ(active.ScheduleEventStart[k], starts[k]) << k;
        EXPECT_EQ(active.ScheduleEventText[k], texts[k]) << k;
    }
    const std::vector<StoredRecord> records = storedRecords(path, ScheduleTableName(Show));
    EXPECT_EQ(records[0],
              (StoredRecord{"True", "10:00:00", "11:00:00", "10:00:00", "10:20:00", "News"}));
}

TEST_F(ShowSchedulerTest, anEventBoxSaysItsLimitAndItsTextIsSavedFromItsFirstLetter) {
    const QString path = scheduleFile();
    openEditor();
    forms::TextBox& event = editor.TextField[0];
    // The same 20 as the size of the description field in the file, so typed text cannot outgrow
    // it.
    EXPECT_EQ(event.maxLength(), 20);
    EXPECT_TRUE(event.toolTipText().contains(QStringLiteral("20"))) << event.toolTipText().toStdString();

    editor.ShowStartTime.setText(QStringLiteral("10:00:00"));
    editor.ShowStopTime.setText(QStringLiteral("11:00:00"));
    editor.EndTimeField[0].setText(QStringLiteral("10:30:00"));
    editor.EndTimeField[1].setText(QStringLiteral("11:00:00"));
    // Typed into the empty box, whose blank stands before the caret.
    ASSERT_EQ(event.text(), QStringLiteral(" "));
    // The caret goes behind the blank, where typing would leave that blank in front of the text.
    event.setSelStart(1);
    // These are 24 letters and blanks. The leading blank is dropped and does not use up a place,
    // so 20 of them stay and 'news' is cut off.
    type(event, QStringLiteral("Traffic and weather news"));
    EXPECT_EQ(event.text(), QStringLiteral("Traffic and weather "));
    // Blanks set before a text by code (an older file) go too.
    editor.TextField[1].setText(QStringLiteral("  Phones"));
    editor.mnuSave.choose();
    const std::vector<StoredRecord> records = storedRecords(path, ScheduleTableName(Show));
    ASSERT_GE(records.size(), 2u);
    // A blank at the end of the text is kept; only those in front are removed.
    EXPECT_EQ(records[0].text, QStringLiteral("Traffic and weather "));
    EXPECT_EQ(records[1].text, QStringLiteral("Phones"));
}

TEST_F(ShowSchedulerTest, closingWithYesSavesHandsOverAndSwitchesTheSchedulerToTheBox) {
    scheduleFile();
    // The switched-on case comes first, so the second one starts with the scheduler running and
    // has to turn it off.
    const struct {
        int box;
        bool on;
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        openEditor();
        editor.ShowStartTime.setText(QStringLiteral("10:00:00"));
        editor.ShowStopTime.setText(QStringLiteral("11:00:00"));
        fill(0, QStringLiteral("11:00:00"), QStringLiteral("Show"));
        editor.chckSchEnable.setValue(c.box);
        // A leftover position from an earlier run. The handover has to put it back to 0, or the
        // countdown would begin at row 7 of the new schedule.
        state.schedule.ActiveSchedule.ScheduleEventIndex = 7;
        expectSaveQuestion(MsgBoxResult::Yes);
        editor.mnuExit.choose();
        EXPECT_FALSE(editor.isLoaded());
        EXPECT_EQ(window.mnuSchedulerEnable.isChecked(), c.on);
        EXPECT_EQ(state.schedule.SchedulerOn, c.on);
        EXPECT_EQ(state.schedule.ActiveSchedule.ScheduleShowStart, QStringLiteral("10:00:00"));
        EXPECT_EQ(state.schedule.ActiveSchedule.ScheduleEventIndex, 0);
        if (c.on) {
            EXPECT_EQ(window.EventLabel.caption(), QStringLiteral("Start of Program"));
        }
    }
}

TEST_F(ShowSchedulerTest, cancelKeepsTheEditorAndAFailedSaveIsReportedAndKeepsItToo) {
    scheduleFile();
    openEditor();
    expectSaveQuestion(MsgBoxResult::Cancel);
    editor.mnuExit.choose();
    ASSERT_TRUE(editor.isVisible());

    // Text set by the program is not held to the box's length.
    fill(0, QStringLiteral("11:00:00"), QString(30, QLatin1Char('A')));
    // Two boxes follow each other in one Exit, first the question and then the report, and they
    // are answered in the order set up here.
    expectSaveQuestion(MsgBoxResult::Yes);
    dialogs().answerMessageBox([](const MsgBoxRequest& box) {
        EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("The schedule could not be saved")))
            << box.prompt.toStdString();
        return MsgBoxResult::Ok;
    });
    editor.mnuExit.choose();
    // The editor stays open after the failure, so the rows are not lost and can be corrected.
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.TextField[0].maxLength(), 20);
    EXPECT_EQ(editor.EndTimeField[0].maxLength(), 15);
    editor.hide();
}

TEST_F(ShowSchedulerTest, aFileCommandOntoAnUnusableFileKeepsThePathAndTheRows) {
    const QString path = scheduleFile();
    const QString other = file(QStringLiteral("other.db"));
    // An existing file with another show's table. New and Save As refuse it, and the check after
    // the loop shows that nothing was added to it.
    ScheduleDatabase::CreateDB(other, QStringLiteral("Evening"));
    const QString notes = file(QStringLiteral("notes.txt"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a schedule\n");
    text.close();

    openEditor();
    // Never saved, so if a command had reloaded or cleared the rows this time would be gone.
    editor.ShowStartTime.setText(QStringLiteral("10:00:00"));
    const struct {
        // A pointer to the menu member, so that one loop can choose the item on the fixture's
        // editor.
        forms::Menu ShowScheduler::*menu;
        CommonDialogAction dialog;
        QString target;
        QString messageStart;
    } cases[] = {
        {&ShowScheduler::mnuNew, CommonDialogAction::Save, other,
         "The Show Schedule file '" + other + "' could not be created"},
        {&ShowScheduler::mnuSaveAs, CommonDialogAction::Save, other,
         "The Show Schedule file '" + other + "' could not be created"},
        {&ShowScheduler::mnuOpen, CommonDialogAction::Open, notes,
         "The Show Schedule file '" + notes + "' could not be opened."},
    };
    for (const auto& c : cases) {
        chooseInDialog(c.target, c.dialog);
        const QString expected = c.messageStart;
        dialogs().answerMessageBox([expected](const MsgBoxRequest& box) {
            EXPECT_TRUE(box.prompt.startsWith(expected)) << box.prompt.toStdString();
            return MsgBoxResult::Ok;
        });
        (editor.*c.menu).choose();
        // The editor must go back to the file it had, in its path and its title alike, or a later
        // save would go to the wrong place.
        EXPECT_EQ(editor.FilePath(), path);
        EXPECT_EQ(editor.caption(), "Show Scheduler - " + path);
        EXPECT_EQ(editor.ShowStartTime.text(), QStringLiteral("10:00:00"));
    }
    EXPECT_EQ(scheduler_testing::tableNames(other), QStringList{QStringLiteral("Evening")});

    // A cancelled dialog changes nothing and says nothing.
    dialogs().answerCommonDialog([](CommonDialog&, CommonDialogAction) { return false; });
    editor.mnuOpen.choose();
    EXPECT_EQ(editor.FilePath(), path);
    editor.hide();
}

TEST_F(ShowSchedulerTest, newAndOpenTakeAWorkingFile) {
    scheduleFile();
    openEditor();
    const QString created = file(QStringLiteral("new.db"));
    chooseInDialog(created, CommonDialogAction::Save);
    editor.mnuNew.choose();
    EXPECT_EQ(editor.FilePath(), created);
    EXPECT_EQ(editor.FileTitle(), QStringLiteral("new.db"));
    // A new schedule begins with the scheduler's box ticked. The file opened next holds False, so
    // the tick has to go, which shows that the box is read from the file.
    EXPECT_EQ(editor.chckSchEnable.value(), 1);
    EXPECT_EQ(scheduler_testing::tableNames(created), QStringList{ScheduleTableName(Show)});

    const QString stored = file(QStringLiteral("stored.db"));
    ScheduleDatabase::CreateDB(stored, Show);
    // CreateDB leaves the table without records, so this one is the first and fills row 0.
    scheduler_testing::appendRecords(
        stored, ScheduleTableName(Show),
        {{"False", "xx:00:00", "xx:30:00", "xx:00:00", "xx:30:00", "Hourly"}});
    chooseInDialog(stored, CommonDialogAction::Open);
    editor.mnuOpen.choose();
    EXPECT_EQ(editor.FilePath(), stored);
    EXPECT_EQ(editor.ShowStartTime.text(), QStringLiteral("xx:00:00"));
    EXPECT_EQ(editor.TextField[0].text(), QStringLiteral("Hourly"));
    EXPECT_EQ(editor.chckSchEnable.value(), 0);
    editor.hide();
}

TEST_F(ShowSchedulerTest, theUnseenLoadLeavesAVisibleEditorAlone) {
    scheduleFile();
    openEditor();
    editor.ShowStartTime.setText(QStringLiteral("10:00:00"));
    // Differs from the time in the editor, so a copy in either direction would show in the checks
    // below.
    state.schedule.ActiveSchedule.ScheduleShowStart = QStringLiteral("08:00:00");
    editor.LoadUnseen();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.ShowStartTime.text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(state.schedule.ActiveSchedule.ScheduleShowStart, QStringLiteral("08:00:00"));
    editor.hide();
}

TEST_F(ShowSchedulerTest, theUnseenLoadOfAMissingFileEmptiesTheSchedule) {
    // The path is named but no file is made.
    state.schedule.ScheduleFilePath = file(QStringLiteral("gone.db"));
    state.schedule.ActiveSchedule.ScheduleShowStart = QStringLiteral("08:00:00");
    // A row further down is set too, since emptying has to reach the events and not just the
    // show's times. What stayed behind would be counted down as if it belonged to the new file.
    state.schedule.ActiveSchedule.ScheduleEventStart[3] = QStringLiteral("08:30:00");
    expectMessage("The Show Schedule file '" + state.schedule.ScheduleFilePath +
                  "' could not be opened.");
    editor.LoadUnseen();
    // The failed load leaves no hidden editor loaded behind it.
    EXPECT_FALSE(editor.isLoaded());
    EXPECT_EQ(state.schedule.ActiveSchedule.ScheduleShowStart, QString());
    EXPECT_EQ(state.schedule.ActiveSchedule.ScheduleEventStart[3], QString());
}

} // namespace
