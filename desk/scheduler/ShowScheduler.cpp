/*
 * Runs the window in which a show's schedule is typed, stored and passed on to the running
 * countdown. Loading fills the boxes from the schedule file, change handlers keep each row's start
 * equal to the end of the row above, and Save writes the boxes back through m_database. Closing
 * the window is what publishes the schedule: onUnload saves if needed, copies the boxes into
 * ScheduleState and only then closes the database. Loading and unloading without showing the
 * window publishes the stored schedule with no question asked.
 */
#include "desk/scheduler/ShowScheduler.h"

#include "desk/scheduler/ScheduleCountdown.h"
#include "desk/scheduler/TimeEntry.h"
#include "desk/session/CentreOnScreen.h"
#include "desk/state/ScheduleState.h"
#include "desk/state/SessionState.h"

#include "platform/dao/DaoErrors.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

namespace {

constexpr int RowsPerColumn = 20;
constexpr double RowTop = 1230;
constexpr double RowHeight = 315;
constexpr double RightColumnOffset = 4320;
constexpr double TimeBoxWidth = 1050;
constexpr double TextBoxWidth = 2175;
constexpr double EventLeft = 2175; // in a column
constexpr double Margin = 120;
constexpr forms::OleColor StartFieldGrey = forms::RGB(192, 192, 192);
// Filter indexes count from 1, so this selects the second pair in chooseFile's filter text, the
// database files.
constexpr int DatabaseFilesFilter = 2;
// OFN_FILEMUSTEXIST is not among these flags, so the Open dialog can return a typed name that has
// no file; OpenDB then reports it as missing.
constexpr int NewOpenFlags = forms::cdl::OFN_EXPLORER | forms::cdl::OFN_NOREADONLYRETURN |
                             forms::cdl::OFN_PATHMUSTEXIST | forms::cdl::OFN_HIDEREADONLY;
constexpr int SaveAsFlags = forms::cdl::OFN_NOREADONLYRETURN | forms::cdl::OFN_PATHMUSTEXIST |
                            forms::cdl::OFN_HIDEREADONLY | forms::cdl::OFN_OVERWRITEPROMPT;
// The time boxes feed the event times, the narrower fields.
constexpr int TimeBoxLength = EventTimeFieldSize;
// The first character code that KeyPress gets for a printable key.
constexpr int FirstPrintable = 32;

// These texts are stored in the file and compared letter for letter, so they must not be
// translated. Any other stored value, null included, counts as neither.
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

void boldArial(forms::Label& label, forms::Alignment alignment) {
    label.setFontName(QStringLiteral("Arial"));
    label.setFontSize(9.75f);
    label.setFontBold(true);
    label.setAlignment(alignment);
}

// A text of nothing but blanks comes out empty; Save then passes it through orBlank, which makes
// it the single stored blank.
QString withoutLeadingBlanks(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
        ++first;
    return text.mid(first);
}

QString orBlank(const QString& text) {
    return text.isEmpty() ? BlankField : text;
}

// A time stored as a blank shows as an empty box, ready for the time filter,
// which takes no digit after a blank.
QString timeBoxText(const QString& stored) {
    return stored.trimmed().isEmpty() ? QString() : stored;
}

} // namespace

// The menu item and the callback are used when a visible window closes with its schedule saved.
// The callback is called there without a test, so it must not be an empty function.
ShowScheduler::ShowScheduler(ScheduleState& schedule, const SessionState& session,
                             forms::Menu& mnuSchedulerEnable,
                             std::function<void()> schedulerEnableClick)
    : forms::Form(QStringLiteral("ShowScheduler"))
    , m_schedule(schedule)
    , m_session(session)
    , m_mnuSchedulerEnable(mnuSchedulerEnable)
    , m_schedulerEnableClick(std::move(schedulerEnableClick)) {}

ShowScheduler::~ShowScheduler() = default;

// Cuts after whichever kind of slash comes last, so mixed paths work: "C:\shows/week.mdb" gives
// "week.mdb". With no slash both searches return -1 and the whole text is kept.
QString ShowScheduler::FileTitle() const {
    const qsizetype cut = std::max(m_filePath.lastIndexOf(QLatin1Char('/')),
                                   m_filePath.lastIndexOf(QLatin1Char('\\')));
    return m_filePath.mid(cut + 1);
}

// Asked afresh at each open, so the table used follows the session's current show at that moment.
QString ShowScheduler::showName() const {
    return m_session.CurrentShowName;
}

// Handlers are wired as the last step, so the starting texts set before it do not run the change
// handlers. The client area comes to 8790 by 7650: 4320 + 2175 + 2175 + 120 wide and 1230 + 20 *
// 315 + 120 high.
void ShowScheduler::design() {
    setCaption(tr("Show Scheduler"));
    // Designed by the client area, which holds both columns of twenty rows
    // with a margin: an outer size would let the frame eat the last rows.
    setClientSize(RightColumnOffset + EventLeft + TextBoxWidth + Margin,
                  RowTop + RowsPerColumn * RowHeight + Margin);

    lblShowStartTime.setCaption(tr("Show Start Time:"));
    boldArial(lblShowStartTime, forms::Alignment::RightJustify);
    lblShowStartTime.move(60, 180, 2145, 240);
    ShowStartTime.move(2220, 135, 1770, 315);
    lblShowStopTime.setCaption(tr("Show Stop Time:"));
    boldArial(lblShowStopTime, forms::Alignment::LeftJustify);
    lblShowStopTime.move(4395, 180, 1725, 240);
    ShowStopTime.move(6105, 135, 1770, 315);
    for (forms::TextBox* box : {&ShowStartTime, &ShowStopTime}) {
        box->setText(QString());
        box->setMaxLength(TimeBoxLength);
    }
    chckSchEnable.setCaption(tr("Scheduler Enabled"));
    chckSchEnable.move(Margin, 540, 2475, 315);

    designRows();

    mnuFile.setCaption(tr("&File"));
    mnuNew.setCaption(tr("&New"));
    mnuOpen.setCaption(tr("&Open"));
    mnuSave.setCaption(tr("&Save"));
    mnuSaveAs.setCaption(tr("Save &As"));
    mnuFileSeparator.setCaption(QStringLiteral("-"));
    mnuExit.setCaption(tr("&Exit"));
    mnuFile.setItems({&mnuNew, &mnuOpen, &mnuSave, &mnuSaveAs, &mnuFileSeparator, &mnuExit});
    setMenus({&mnuFile});

    wireEvents();
}

void ShowScheduler::designRows() {
    for (int column = 0; column < 2; ++column) {
        const double x = column * RightColumnOffset;
        lblStartTime[column].setCaption(tr("Start Time"));
        lblEndTime[column].setCaption(tr("End Time"));
        lblEvent[column].setCaption(tr("Event"));
        lblStartTime[column].move(x + 105, 960, TimeBoxWidth, 240);
        lblEndTime[column].move(x + 1140, 960, TimeBoxWidth, 240);
        lblEvent[column].move(x + EventLeft, 960, TextBoxWidth, 240);
        for (forms::Label* header : {&lblStartTime[column], &lblEndTime[column], &lblEvent[column]})
            boldArial(*header, forms::Alignment::Center);
    }
    for (int i = 0; i < ScheduleRowCount; ++i) {
        // Rows run down the left column first. Row 23 falls in the right one: 23 / 20 = 1 gives x
        // = 4320, and 23 % 20 = 3 gives y = 1230 + 3 * 315 = 2175.
        const double x = (i / RowsPerColumn) * RightColumnOffset;
        const double y = RowTop + RowHeight * (i % RowsPerColumn);
        forms::TextBox& start = StartTimeField[i];
        start.move(x + 105, y, TimeBoxWidth, RowHeight);
        start.setBackColor(StartFieldGrey);
        // Start times are never typed: the first comes from the show's start and the others from
        // the end of the row above. setEntryEnabled leaves these boxes out for the same reason.
        start.setEnabled(false);
        start.setText(QString());
        forms::TextBox& end = EndTimeField[i];
        end.move(x + 1140, y, TimeBoxWidth, RowHeight);
        end.setFontName(QStringLiteral("Arial"));
        end.setFontSize(8.25f);
        end.setMaxLength(TimeBoxLength);
        end.setText(QString());
        forms::TextBox& text = TextField[i];
        text.move(x + EventLeft, y, TextBoxWidth, RowHeight);
        text.setMaxLength(EventDescriptionFieldSize);
        text.setToolTipText(tr("The event's text: up to %1 characters").arg(EventDescriptionFieldSize));
        text.setText(BlankField);
    }
}

void ShowScheduler::wireEvents() {
    for (forms::TextBox* box : {&ShowStartTime, &ShowStopTime}) {
        box->keyPress = [this, box](int& KeyAscii) {
            timeKeyPress(*box, KeyAscii);
        };
        box->lostFocus = [this, box] {
            timeLostFocus(*box, false);
        };
    }
    // Together with the end boxes' change handlers below, this forms the chain that fills the
    // start column. Text set by code passes along it as well as typed text, and Save relies on
    // that to find its last row.
    ShowStartTime.change = [this] {
        StartTimeField[0].setText(ShowStartTime.text());
    };
    for (int i = 0; i < ScheduleRowCount; ++i) {
        forms::TextBox& text = TextField[i];
        // An empty event holds one blank: the first character typed takes
        // its place instead of following it.
        text.keyPress = [&text](int& KeyAscii) {
            // Control keys such as Backspace, code 8, lie below the limit and leave the blank in
            // place.
            if (KeyAscii >= FirstPrintable && text.text() == BlankField)
                text.setText(QString());
        };
    }
    for (int i = 0; i < ScheduleRowCount; ++i) {
        forms::TextBox& end = EndTimeField[i];
        end.keyPress = [this, &end](int& KeyAscii) {
            timeKeyPress(end, KeyAscii);
        };
        end.lostFocus = [this, &end] {
            timeLostFocus(end, true);
        };
        // The last row has no row below it to feed.
        if (i + 1 < ScheduleRowCount) {
            end.change = [this, &end, i] {
                StartTimeField[i + 1].setText(end.text());
            };
        }
    }
    mnuNew.click = [this] {
        mnuNew_Click();
    };
    mnuOpen.click = [this] {
        mnuOpen_Click();
    };
    mnuSave.click = [this] {
        Save();
    };
    mnuSaveAs.click = [this] {
        mnuSaveAs_Click();
    };
    // Leaves through unload, so the menu's Exit meets the same question about saving in onUnload
    // as any other close.
    mnuExit.click = [this] {
        unload();
    };
}

// FilterTimeKey judges the key against the text already in the box. On Replace the whole text is
// set here with the caret moved behind it, and the key is zeroed so that the box does not insert
// the character a second time.
void ShowScheduler::timeKeyPress(forms::TextBox& box, int& KeyAscii) {
    const TimeKeyResult result = FilterTimeKey(box.text(), KeyAscii);
    switch (result.action) {
    case TimeKeyAction::Replace:
        box.setText(result.text);
        box.setSelStart(static_cast<int>(result.text.size()));
        KeyAscii = 0;
        return;
    case TimeKeyAction::Drop:
        KeyAscii = 0;
        return;
    case TimeKeyAction::PassThrough:
        return;
    }
}

// The box is emptied before the focus goes back, so the time is typed anew. For an end time this
// also empties the start of the next row through the change handler.
void ShowScheduler::refuseTime(forms::TextBox& box, const QString& message) {
    forms::MsgBox(message, forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical);
    box.setText(QString());
    // The focus may have been lost because the window is closing or hidden, so it is only taken
    // back when the box can accept it.
    if (box.canTakeFocusNow())
        box.setFocus();
}

void ShowScheduler::timeLostFocus(forms::TextBox& box, bool isEndTime) {
    const std::optional<QString> completed = CompleteTime(box.text());
    if (!completed) {
        refuseTime(box, tr("Invalid data! The time is incomplete: enter it as hh:nn:ss."));
        return;
    }
    // The completed form is put back first, because the comparison with the show's stop time reads
    // the box again. That comparison is made for end times only, not for the two show times.
    box.setText(*completed);
    if (isEndTime && EndsAfterShowStop(box.text(), ShowStartTime.text(), ShowStopTime.text()))
        refuseTime(box, tr("Invalid data! Time in End Time field is greater than the Show Stop "
                           "Time."));
}

// With no path set, OpenDB is not called and no message appears. When nothing can be opened the
// boxes are disabled, but the File menu still works, so a file can be created or chosen from
// there.
void ShowScheduler::onLoad() {
    m_filePath = m_schedule.ScheduleFilePath;
    if (m_filePath.isEmpty() || m_database.OpenDB(m_filePath, showName()) != OpenOutcome::Opened) {
        setEntryEnabled(false);
    } else {
        setCaption(tr("Show Scheduler - ") + m_filePath);
        const ScheduleSheet sheet = m_database.read();
        const bool stored = sheet.schedulerEnabled == True || sheet.schedulerEnabled == False;
        // On loading, the check box follows the scheduler's running state, provided that the file
        // holds either value: a stored "False" with the scheduler on still shows as checked.
        // mnuOpen_Click goes by the file instead.
        showSheet(sheet, m_schedule.SchedulerOn && stored);
    }
    orderTabsAlongRows();
    // A freshly loaded sheet does not count as saved, so closing the visible window asks even when
    // nothing was typed.
    m_savedContents.reset();
    centreOnScreen(*this);
    m_resizer.capture();
}

void ShowScheduler::orderTabsAlongRows() {
    // The boxes were made column by column; a screener types a row at a
    // time: its end, then its event, then the next row's end.
    QWidget* previous = chckSchEnable.widget();
    for (int i = 0; i < ScheduleRowCount; ++i) {
        for (forms::TextBox* box : {&StartTimeField[i], &EndTimeField[i], &TextField[i]}) {
            // Each call links just one pair, so the chain holds only if the boxes are passed in
            // order and the last one is carried forward.
            QWidget::setTabOrder(previous, box->widget());
            previous = box->widget();
        }
    }
}

// The texts compared at closing to see whether anything changed since the last save. Start times
// are left out, as they follow from the show's start and the end times listed here.
QStringList ShowScheduler::contents() const {
    QStringList texts{ShowStartTime.text(), ShowStopTime.text(),
                      QString::number(chckSchEnable.value())};
    for (int i = 0; i < ScheduleRowCount; ++i)
        texts << EndTimeField[i].text() << TextField[i].text();
    return texts;
}

void ShowScheduler::onResize() {
    m_resizer.apply();
}

void ShowScheduler::showSheet(const ScheduleSheet& sheet, bool checked) {
    chckSchEnable.setValue(checked ? 1 : 0);
    ShowStartTime.setText(timeBoxText(sheet.showStart));
    ShowStopTime.setText(timeBoxText(sheet.showStop));
    for (int i = 0; i < static_cast<int>(sheet.rows.size()); ++i) {
        // The order matters: setting the previous row's end has already written this start box
        // through the change handler, and the stored start now replaces that text.
        StartTimeField[i].setText(timeBoxText(sheet.rows[i].start));
        EndTimeField[i].setText(timeBoxText(sheet.rows[i].stop));
        TextField[i].setText(sheet.rows[i].text);
    }
}

void ShowScheduler::setEntryEnabled(bool enabled) {
    ShowStartTime.setEnabled(enabled);
    ShowStopTime.setEnabled(enabled);
    chckSchEnable.setEnabled(enabled);
    for (int i = 0; i < ScheduleRowCount; ++i) {
        EndTimeField[i].setEnabled(enabled);
        TextField[i].setEnabled(enabled);
    }
}

bool ShowScheduler::Save() {
    try {
        // Save can be chosen from the menu with no file open. Raising an error here sends that
        // case to the same message as a failed write.
        if (!m_database.isOpen())
            dao::raiseDaoError(dao::errors::ObjectInvalid);
        m_database.beginSave();
        // With a show start of 10:00:00 and ends of 10:30:00, 11:00:00 and nothing, three rows are
        // written. The third starts at 11:00:00, its empty end becomes a blank, the change handler
        // copies that blank into the fourth start, and the loop stops there.
        for (int i = 0; i < ScheduleRowCount && StartTimeField[i].text() != BlankField; ++i) {
            if (StartTimeField[i].text() == ShowStopTime.text() && TextField[i].text().isEmpty())
                TextField[i].setText(tr("End of Program"));
            // A blank end blanks the next row's start, which ends the rows.
            for (forms::TextBox* box : {&StartTimeField[i], &EndTimeField[i]})
                box->setText(orBlank(box->text()));
            // An event's text is stored from its first letter: blanks before it
            // (the empty box's blank, typed after) would show on the clock.
            TextField[i].setText(orBlank(withoutLeadingBlanks(TextField[i].text())));
            const bool enabled = chckSchEnable.value() == 1;
            m_schedule.SchedulerOn = enabled;
            m_database.writeRow(
                enabled ? True : False, orBlank(ShowStartTime.text()), orBlank(ShowStopTime.text()),
                {StartTimeField[i].text(), EndTimeField[i].text(), TextField[i].text()});
        }
        // Goes on from the record after the last row written, so it has to follow the loop
        // directly, with no read in between.
        m_database.blankRemainingRecords();
        // Taken after the loop, because the loop itself alters the boxes; an earlier copy would
        // differ from them and make closing ask again.
        m_savedContents = contents();
        return true;
    } catch (const forms::RuntimeError& error) {
        forms::MsgBox(
            tr("The schedule could not be saved to '%1': %2").arg(m_filePath, error.description()),
            forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical, tr("Show Scheduler"));
        // Each row is stored by its own update, so rows written before the error stay in the file.
        // m_savedContents is not renewed by a failed save.
        return false;
    }
}

// Texts come from the boxes, but the number of rows comes from the open table. It must therefore
// run before the database is closed: afterwards the count would be 0 and every event slot would be
// emptied. Slots past the last row are emptied too, so nothing of an earlier schedule remains.
void ShowScheduler::handOver() {
    RunTimeSchedule& active = m_schedule.ActiveSchedule;
    active.ScheduleShowStart = ShowStartTime.text();
    active.ScheduleShowStop = ShowStopTime.text();
    const int rows = m_database.isOpen() ? std::min(m_database.recordCount(), ScheduleRowCount) : 0;
    for (int k = 0; k < ScheduleEventSlots; ++k) {
        const bool fromRow = k < rows;
        active.ScheduleEventStart[k] = fromRow ? StartTimeField[k].text() : QString();
        active.ScheduleEventStop[k] = fromRow ? EndTimeField[k].text() : QString();
        active.ScheduleEventText[k] = fromRow ? TextField[k].text() : QString();
    }
    ResetScheduleProgress(active);
}

void ShowScheduler::onUnload(int& cancel) {
    // This is the way out for LoadUnseen: the stored schedule is handed over as loaded, and
    // nothing is saved or asked.
    if (!isVisible()) {
        handOver();
        m_database.close();
        return;
    }
    // With no file open there is nothing to save, and the active schedule stays as it is.
    if (!m_database.isOpen())
        return;
    // Nothing changed since the last save: there is nothing to ask about, and
    // what was saved goes to the countdown as a Yes would send it.
    const forms::MsgBoxResult answer =
        m_savedContents == contents() ? forms::MsgBoxResult::Yes : askToSave();
    // Set before the answer is looked at, so the path chosen in this window is remembered even
    // after No or Cancel.
    m_schedule.ScheduleFilePath = m_filePath;
    switch (answer) {
    case forms::MsgBoxResult::Yes:
        if (!Save()) {
            // The edits would be lost with the window: it stays for another try.
            cancel = 1;
            return;
        }
        // Follows Save because saving tidies the boxes and may add records, and handOver uses
        // both.
        handOver();
        // The item is first set to the opposite of the check box, so that a click which flips it
        // ends on the state the box shows.
        m_mnuSchedulerEnable.setChecked(chckSchEnable.value() != 1);
        m_schedulerEnableClick();
        m_database.close();
        return;
    case forms::MsgBoxResult::Cancel:
        cancel = 1;
        return;
    default:
        // After No, the edits since the last save are dropped and the active schedule is not
        // touched.
        m_database.close();
        return;
    }
}

forms::MsgBoxResult ShowScheduler::askToSave() const {
    return forms::MsgBox(
        tr("Do you want to save the changes you made to ") + FileTitle() + QStringLiteral("?"),
        forms::MsgBoxButtons::YesNoCancel, forms::MsgBoxIcon::None, tr("Show Scheduler"));
}

// Loading and unloading without showing the form takes onUnload's invisible branch. A window
// already on screen is left alone, since unloading it would close it under the user.
void ShowScheduler::LoadUnseen() {
    if (isLoaded() && isVisible())
        return;
    load();
    unload();
}

std::optional<QString> ShowScheduler::chooseFile(const QString& title, int flags, bool saveDialog) {
    CD.setFilter(tr("All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|"));
    // Makes Cancel raise an error. Without it a cancelled dialog would run on to the return below
    // and pass for a choice.
    CD.setCancelError(true);
    CD.setFlags(flags);
    CD.setDialogTitle(title);
    try {
        if (saveDialog)
            CD.showSave();
        else
            CD.showOpen();
    } catch (const forms::RuntimeError&) {
        // Deliberately silent: a cancelled dialog leaves everything as it was.
        return std::nullopt;
    }
    return CD.fileName();
}

// On failure the earlier database stays open, and callers return before takePath, so the path and
// caption still match it.
bool ShowScheduler::openChosen(const QString& path) {
    switch (m_database.OpenDB(path, showName())) {
    case OpenOutcome::Opened:
        return true;
    case OpenOutcome::FileMissing:
        // Already reported.
        return false;
    case OpenOutcome::Failed:
        forms::MsgBox(ScheduleFileNotOpenedText(path), forms::MsgBoxButtons::OkOnly);
        return false;
    }
    return false;
}

bool ShowScheduler::createAndOpen(const QString& path) {
    try {
        ScheduleDatabase::CreateDB(path, showName());
    } catch (const forms::RuntimeError& error) {
        forms::MsgBox(tr("The Show Schedule file '%1' could not be created: %2")
                          .arg(path, error.description()),
                      forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical,
                      tr("Show Scheduler"));
        return false;
    }
    // CreateDB closes the file it made, so it is opened again here like any existing one.
    return openChosen(path);
}

// Called only after the file has been opened, which keeps path, caption and m_database in step.
// The boxes are enabled here because the window may have loaded without a schedule.
void ShowScheduler::takePath(const QString& path) {
    // Nothing is saved in the file taken yet.
    m_savedContents.reset();
    m_filePath = path;
    setCaption(tr("Show Scheduler - ") + path);
    setEntryEnabled(true);
}

// The boxes are not reloaded: what they show stays and goes into the new file at the next save.
void ShowScheduler::mnuNew_Click() {
    CD.setFilterIndex(DatabaseFilesFilter);
    const std::optional<QString> path = chooseFile(tr("New"), NewOpenFlags, true);
    if (!path || !createAndOpen(*path))
        return;
    takePath(*path);
    chckSchEnable.setValue(1);
}

void ShowScheduler::mnuOpen_Click() {
    CD.setFilterIndex(DatabaseFilesFilter);
    const std::optional<QString> path = chooseFile(tr("Open"), NewOpenFlags, false);
    if (!path || !openChosen(*path))
        return;
    takePath(*path);
    const ScheduleSheet sheet = m_database.read();
    showSheet(sheet, sheet.schedulerEnabled == True);
}

void ShowScheduler::mnuSaveAs_Click() {
    const std::optional<QString> path = chooseFile(tr("Save As"), SaveAsFlags, true);
    if (!path || !createAndOpen(*path))
        return;
    // Has to come before Save, whose error message names m_filePath, and whose record of the saved
    // contents would otherwise be cleared again.
    takePath(*path);
    if (!Save())
        return;
    // Read back so that the boxes show what the new file holds, with stored blank times as empty
    // boxes.
    const ScheduleSheet sheet = m_database.read();
    showSheet(sheet, sheet.schedulerEnabled == True);
}
