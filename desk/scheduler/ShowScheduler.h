#pragma once

// The schedule editor: the joined show's start and stop, the "Scheduler
// Enabled" box and 40 event rows, read from and saved to the show's table of
// the schedule file (ScheduleDatabase), with a File menu for new, other and
// saved-as files. It is also the loader that hands the schedule to the
// countdown: an unseen load and unload copies the file's rows into
// ActiveSchedule, and closing the visible editor with Yes to the save
// question saves, hands over and switches the scheduler to the box's state;
// with nothing changed since the last save it does so without the question.
//
// A row's start is never typed: it follows the end of the row before (row
// 0's follows the show start). The file's path changes only when a New, Open
// or Save As has worked; a failed save is reported and keeps the editor open.
//
// Lifetime: owned by the main window, loaded when shown or for the unseen
// load. Thread: the GUI thread.

#include "desk/scheduler/ScheduleDatabase.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProportionalResizer.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <optional>

struct ScheduleState;
struct SessionState;

class ShowScheduler final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(ShowScheduler)

public:
    // `schedulerEnableClick` is the main window's "Enable Scheduler" command,
    // `mnuSchedulerEnable` its menu item.
    ShowScheduler(ScheduleState& schedule, const SessionState& session,
                  forms::Menu& mnuSchedulerEnable, std::function<void()> schedulerEnableClick);
    ~ShowScheduler() override;

    forms::Label lblShowStartTime{*this, QStringLiteral("lblShowStartTime")};
    forms::TextBox ShowStartTime{*this, QStringLiteral("ShowStartTime")};
    forms::Label lblShowStopTime{*this, QStringLiteral("lblShowStopTime")};
    forms::TextBox ShowStopTime{*this, QStringLiteral("ShowStopTime")};
    forms::CheckBox chckSchEnable{*this, QStringLiteral("chckSchEnable")};
    // The column headers, one set over each column of rows.
    forms::ControlArray<forms::Label> lblStartTime{*this, QStringLiteral("lblStartTime"), 2};
    forms::ControlArray<forms::Label> lblEndTime{*this, QStringLiteral("lblEndTime"), 2};
    forms::ControlArray<forms::Label> lblEvent{*this, QStringLiteral("lblEvent"), 2};
    forms::ControlArray<forms::TextBox> StartTimeField{*this, QStringLiteral("StartTimeField"),
                                                       ScheduleRowCount};
    forms::ControlArray<forms::TextBox> EndTimeField{*this, QStringLiteral("EndTimeField"),
                                                     ScheduleRowCount};
    forms::ControlArray<forms::TextBox> TextField{*this, QStringLiteral("TextField"),
                                                  ScheduleRowCount};
    forms::CommonDialog CD{*this, QStringLiteral("CD")};
    forms::Menu mnuFile{*this, QStringLiteral("mnuFile")};
    forms::Menu mnuNew{*this, QStringLiteral("mnuNew")};
    forms::Menu mnuOpen{*this, QStringLiteral("mnuOpen")};
    forms::Menu mnuSave{*this, QStringLiteral("mnuSave")};
    forms::Menu mnuSaveAs{*this, QStringLiteral("mnuSaveAs")};
    forms::Menu mnuFileSeparator{*this, QStringLiteral("mnuFileSeparator")};
    forms::Menu mnuExit{*this, QStringLiteral("mnuExit")};

    // The unseen load and unload: the schedule file's rows become
    // ActiveSchedule. An editor on the screen is left as it is, unsaved
    // edits and all.
    void LoadUnseen();

    // The schedule file the editor works on.
    const QString& FilePath() const { return m_filePath; }
    // The part of the path after its last folder separator.
    QString FileTitle() const;
    const ScheduleDatabase& database() const { return m_database; }

protected:
    void design() override;
    void onLoad() override;
    void onUnload(int& cancel) override;
    void onResize() override;

private:
    void designRows();
    void wireEvents();
    void timeKeyPress(forms::TextBox& box, int& KeyAscii);
    void timeLostFocus(forms::TextBox& box, bool isEndTime);
    void refuseTime(forms::TextBox& box, const QString& message);
    // Tab goes along a row (start, end, event), then to the next row.
    void orderTabsAlongRows();
    // What the screener can edit, to tell whether it changed since the last save.
    QStringList contents() const;
    forms::MsgBoxResult askToSave() const;

    // False, after a message, when the save failed.
    bool Save();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSaveAs_Click();
    // The file dialog; none when it was cancelled.
    std::optional<QString> chooseFile(const QString& title, int flags, bool saveDialog);
    // A New or Save As onto `path`: the file made and opened; false after a message.
    bool createAndOpen(const QString& path);
    bool openChosen(const QString& path);
    void takePath(const QString& path);
    // The first record's values and the rows into the boxes; the box checked
    // by `checked`.
    void showSheet(const ScheduleSheet& sheet, bool checked);
    void setEntryEnabled(bool enabled);
    // The boxes' schedule copied into ActiveSchedule; entries after the
    // file's rows emptied; the countdown starts the show afresh.
    void handOver();
    QString showName() const;

    ScheduleState& m_schedule;
    const SessionState& m_session;
    forms::Menu& m_mnuSchedulerEnable;
    std::function<void()> m_schedulerEnableClick;
    forms::ProportionalResizer m_resizer{*this};
    ScheduleDatabase m_database;
    QString m_filePath;
    // The contents as last saved to m_filePath; none when nothing was saved there.
    std::optional<QStringList> m_savedContents;
};
