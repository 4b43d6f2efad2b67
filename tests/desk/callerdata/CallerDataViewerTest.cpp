// The caller-log viewer and the "Caller Data Logging" commands on a whole
// desk: switching logging on, creating and opening caller-log files from the
// viewer's File menu, and which file becomes the logging path when it closes.

#include "tests/desk/callerdata/CallerLogFile.h"
#include "tests/desk/fixture/DeskTest.h"

#include "desk/callerdata/CallerDataViewer.h"
#include "desk/callerdata/CallerLogDatabase.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Screen.h"

#include <QFile>

namespace {

using desk_testing::callerLogRows;
using forms::CommonDialog;
using forms::CommonDialogAction;

// Works on a loaded desk without starting a server, as the viewer and the logging commands are
// tested here through files and CallerLogPath alone. Dialog answers are prepared before a menu
// item is chosen, because the dialog opens and is answered inside choose(). The tests then compare
// what the viewer shows, what the files hold and which path the desk logs to.
class CallerDataViewerTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
        loadDesk();
    }

    // Builds a path in the test's own folder and creates nothing, so a test can also name a file
    // that is absent.
    QString file(const QString& name) const { return workingFolder() + QLatin1Char('/') + name; }
    CallerDataViewer& viewer() { return desk().callerDataViewer(); }
    CallerDataState& callerData() { return desk().state.callerData; }
    void openViewer() {
        desk().mnuVCallerLog.choose();
        ASSERT_TRUE(viewer().isVisible());
    }
    // The next file dialog is answered with this file.
    void choose(const QString& path) {
        // The path is captured by value because the handler runs later, after this call has
        // returned. Open and New are both answered through here, and both are expected to show the
        // dialog with the Open action.
        dialogs().answerCommonDialog([path](CommonDialog& dialog, CommonDialogAction action) {
            EXPECT_EQ(action, CommonDialogAction::Open);
            dialog.setFileName(path);
            return true;
        });
    }
    // The file must already hold the caller table. The row goes in through a connection of its
    // own, apart from the viewer's, and is stored only by update(); just the name is set. Both
    // handles are locals, so they are released before the test goes on.
    void addRow(const QString& path, const QString& name) {
        const auto database = dao::DBEngine::workspaces(0).openDatabase(path);
        const auto log = database->openRecordset(CallerRecordsTable);
        log->addNew();
        log->setValue(QStringLiteral("Caller Name"), name);
        log->update();
    }
};

TEST_F(CallerDataViewerTest, enableLoggingNeedsAChosenFileButNotThatItExists) {
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("No Database File selected.  You must first select a "
                                             "file before Caller Data can be logged."));
        EXPECT_EQ(box.title, QStringLiteral("Caller Logging Error"));
        EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
        return forms::MsgBoxResult::Ok;
    });
    // With no path set, the command has to undo itself completely: neither the check mark nor
    // LogEnabled may stay on after the message.
    desk().mnuLogEnable.choose();
    EXPECT_FALSE(desk().mnuLogEnable.isChecked());
    EXPECT_FALSE(callerData().LogEnabled);

    // This file is never created. Logging still switches on, which shows that the command asks for
    // a path and does not look for the file; choosing it once more switches logging off without a
    // message.
    callerData().CallerLogPath = file(QStringLiteral("not-there.mdb"));
    desk().mnuLogEnable.choose();
    EXPECT_TRUE(desk().mnuLogEnable.isChecked());
    EXPECT_TRUE(callerData().LogEnabled);
    desk().mnuLogEnable.choose();
    EXPECT_FALSE(desk().mnuLogEnable.isChecked());
    EXPECT_FALSE(callerData().LogEnabled);
}

TEST_F(CallerDataViewerTest, theViewerOpensOnTheLoggingFileInTheMiddleOfTheScreen) {
    const QString log = file(QStringLiteral("calls.mdb"));
    CreateCallerLogDatabase(log);
    addRow(log, QStringLiteral("Smith"));
    callerData().CallerLogPath = log;
    openViewer();
    EXPECT_EQ(viewer().caption(), QStringLiteral("Caller Data -") + log);
    EXPECT_TRUE(viewer().DBGrid1.isVisible());
    EXPECT_EQ(viewer().DBGrid1.visibleRows(), 1);
    EXPECT_EQ(viewer().DBGrid1.columnHeaders(), CallerLogFieldNames());
    // Sizes are in twips: 14010 twips at 15 to the pixel are 934 pixels, the width used when the
    // screen has room for it.
    EXPECT_DOUBLE_EQ(viewer().width(), 14010);
    // To the pixel (15 twips).
    EXPECT_NEAR(viewer().left(), (forms::Screen::width() - viewer().width()) / 2, 15);
    // Centring can fall on half a pixel, hence the tolerance of one. A screen of 1025 pixels is
    // 15375 twips wide, and (15375 - 14010) / 2 = 682.5 twips is 45.5 pixels.
    EXPECT_NEAR(viewer().top(), (forms::Screen::height() - viewer().height()) / 2, 15);
}

TEST_F(CallerDataViewerTest, theGridFillsTheViewerSoItsScrollBarsStayInView) {
    const QString log = file(QStringLiteral("calls.mdb"));
    CreateCallerLogDatabase(log);
    callerData().CallerLogPath = log;
    // Reads the viewer afresh at each call, so the same check serves after every change of size.
    // It compares the grid with the client area and not with the requested size, so borders and
    // rounding to pixels do not matter.
    const auto gridFillsTheClientArea = [this] {
        return viewer().DBGrid1.left() == 0 && viewer().DBGrid1.top() == 0 &&
               viewer().DBGrid1.width() == viewer().scaleWidth() &&
               viewer().DBGrid1.height() == viewer().scaleHeight();
    };
    openViewer();
    EXPECT_TRUE(gridFillsTheClientArea());
    viewer().move(0, 0, 16000, 8000);
    EXPECT_TRUE(gridFillsTheClientArea()) << "enlarged";
    // The data control stays under the grid's bottom edge.
    EXPECT_DOUBLE_EQ(viewer().Data1.top() + viewer().Data1.height(), viewer().scaleHeight());
    // The viewer is unloaded so that the next opening has to work out its size again, now from the
    // smaller screen.
    viewer().unload();

    // A screen narrower than the design gets a viewer of its own size.
    forms::Screen::setMetricsForTesting(forms::ScreenMetrics{QSize(800, 600), 15, 15});
    // 800 pixels at 15 twips are 12000 twips, less than the usual 14010, so the viewer has to
    // shrink to fit.
    openViewer();
    EXPECT_LE(viewer().width(), forms::Screen::width());
    EXPECT_TRUE(gridFillsTheClientArea());
}

TEST_F(CallerDataViewerTest, newCreatesTheCallerLogOrOpensAnExistingOneUnchanged) {
    // CallerLogPath is still empty here, so the viewer has nothing to bind: it shows its plain
    // caption and hides the grid.
    openViewer();
    EXPECT_EQ(viewer().caption(), QStringLiteral("Caller Data Database")) << "no file yet";
    EXPECT_FALSE(viewer().DBGrid1.isVisible());

    const QString created = file(QStringLiteral("new.mdb"));
    dialogs().answerCommonDialog([&](CommonDialog& dialog, CommonDialogAction action) {
        EXPECT_EQ(action, CommonDialogAction::Open);
        EXPECT_EQ(dialog.filter(),
                  QStringLiteral("All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|"));
        // The filter is a list of description and pattern pairs counted from 1, so index 2
        // preselects the *.mdb pair.
        EXPECT_EQ(dialog.filterIndex(), 2);
        EXPECT_EQ(dialog.flags(), 0x88804);
        EXPECT_EQ(dialog.dialogTitle(), QStringLiteral("Open"));
        // With cancelError on, a cancelled dialog comes back as error 32755, the number that the
        // test of a cancelled New expects in its message.
        EXPECT_TRUE(dialog.cancelError());
        dialog.setFileName(created);
        return true;
    });
    viewer().mnuNew.choose();
    EXPECT_EQ(viewer().caption(), QStringLiteral("Caller Data -") + created);
    EXPECT_TRUE(viewer().DBGrid1.isVisible());
    // A new log has no rows, yet the grid is visible: what shows it is a bound file, not its
    // content.
    EXPECT_EQ(viewer().DBGrid1.visibleRows(), 0);
    // The new file is opened a second time, beside the viewer, to check what was really written: a
    // single table whose columns are all text of the largest size, in the order of
    // CallerLogFieldNames().
    const auto database = dao::DBEngine::workspaces(0).openDatabase(created);
    EXPECT_EQ(database->tableDefs().names(), QStringList{CallerRecordsTable});
    const dao::TableDef table = database->tableDefs().item(CallerRecordsTable);
    QStringList names;
    for (const dao::Field& field : table.fields()) {
        names << field.name();
        EXPECT_EQ(field.type(), dao::dbText);
        EXPECT_EQ(field.size(), dao::MaxTextSize);
    }
    EXPECT_EQ(names, CallerLogFieldNames());

    // The dialog starts from the bound file; an existing log keeps its rows.
    const QString existing = file(QStringLiteral("existing.mdb"));
    CreateCallerLogDatabase(existing);
    addRow(existing, QStringLiteral("Jones"));
    dialogs().answerCommonDialog([&](CommonDialog& dialog, CommonDialogAction) {
        EXPECT_EQ(dialog.fileName(), created);
        dialog.setFileName(existing);
        return true;
    });
    viewer().mnuNew.choose();
    // The row added beforehand is counted both in the grid and in the file. Had New created the
    // log again over the existing one, both counts would be 0.
    EXPECT_EQ(viewer().DBGrid1.visibleRows(), 1);
    EXPECT_EQ(callerLogRows(existing).size(), 1u);
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

TEST_F(CallerDataViewerTest, aCancelledNewSaysSoAndACancelledOpenSaysNothing) {
    const QString log = file(QStringLiteral("calls.mdb"));
    CreateCallerLogDatabase(log);
    callerData().CallerLogPath = log;
    openViewer();
    dialogs().cancelCommonDialog();
    // Only New is given an answer for a message box. The count of 1 after both cancellations shows
    // that the box came from New and that Open added none.
    dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("32755 - Cancel was selected."));
        EXPECT_EQ(box.buttons, forms::MsgBoxButtons::OkOnly);
        return forms::MsgBoxResult::Ok;
    });
    viewer().mnuNew.choose();
    dialogs().cancelCommonDialog();
    viewer().mnuOpen.choose();
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(viewer().caption(), QStringLiteral("Caller Data -") + log);
    // A cancelled dialog must leave the binding alone, not just the caption, or the viewer would
    // show one file and edit another.
    EXPECT_EQ(viewer().Data1.databaseName(), log);
    viewer().mnuExit.choose();
    EXPECT_FALSE(viewer().isLoaded());
    EXPECT_EQ(callerData().CallerLogPath, log);
}

TEST_F(CallerDataViewerTest, onlyAFileTheViewerOpenedBecomesTheLoggingPathWhenItCloses) {
    const QString log = file(QStringLiteral("calls.mdb"));
    CreateCallerLogDatabase(log);
    callerData().CallerLogPath = log;
    const QString notALog = file(QStringLiteral("notes.mdb"));
    desk_testing::writeTextFile(notALog, "not a database\n");
    const QString withoutTable = file(QStringLiteral("other.mdb"));
    desk_testing::createDatabaseWithoutCallerRecords(withoutTable);

    openViewer();
    // Three files that cannot be used are tried in turn: one that is no database, one without the
    // caller table and one in a folder that does not exist. None of them may replace the file
    // already bound.
    choose(notALog);
    viewer().mnuOpen.choose();
    choose(withoutTable);
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    // The file exists, so New opens it instead of creating it, and fails with 3011 because the
    // caller table is not in it.
    viewer().mnuNew.choose();
    EXPECT_TRUE(dialogs().messageBoxes().back().prompt.startsWith(QStringLiteral("3011 - ")));
    choose(file(QStringLiteral("no-folder/calls.mdb")));
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    // Here there is nothing to open and New has to create the file, which fails with 3044 because
    // its folder is absent.
    viewer().mnuNew.choose();
    EXPECT_TRUE(dialogs().messageBoxes().back().prompt.startsWith(QStringLiteral("3044 - ")));
    // The viewer still shows, and writes into, the file it had.
    EXPECT_EQ(viewer().caption(), QStringLiteral("Caller Data -") + log);
    EXPECT_EQ(viewer().Data1.databaseName(), log);
    EXPECT_TRUE(viewer().Data1.hasRecordset());
    // ViewerPath holds only a file that the viewer opened successfully through its menu. The log
    // it started with does not count, so closing now leaves CallerLogPath as it was.
    EXPECT_TRUE(viewer().ViewerPath().isEmpty());
    viewer().mnuExit.choose();
    EXPECT_EQ(callerData().CallerLogPath, log);

    // A file opened is handed over at every close, across the viewer's loads.
    const QString chosen = file(QStringLiteral("chosen.mdb"));
    CreateCallerLogDatabase(chosen);
    openViewer();
    choose(chosen);
    viewer().mnuOpen.choose();
    // Logging keeps its file while the viewer is open; the chosen path is handed over only on
    // closing.
    EXPECT_EQ(callerData().CallerLogPath, log) << "until the viewer closes";
    viewer().mnuExit.choose();
    EXPECT_EQ(callerData().CallerLogPath, chosen);
    // The logging path is set back by hand and nothing is chosen in the next opening. It can
    // become the chosen file again only because ViewerPath outlives the unload, and because
    // unload() hands it over just as Exit does.
    callerData().CallerLogPath = log;
    openViewer();
    viewer().unload();
    EXPECT_EQ(callerData().CallerLogPath, chosen);
}

} // namespace
