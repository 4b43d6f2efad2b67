#pragma once

// The caller-log viewer: shows the caller-log file in a grid bound to its
// data control, and creates or opens another file from its File menu. Its
// data control is also the desk's channel into the log: the call close
// writes each row through Data1's recordset, and referring to the viewer for
// that loads it, hidden, bound to CallerLogPath.
//
// A file that cannot be opened as a caller log leaves the viewer without a
// bound file and its File menu usable; only a file that Data1 has opened is
// handed to CallerLogPath when the viewer unloads.
//
// Lifetime: owned by the main window; loaded on first use and then kept
// loaded (hidden) until the user exits it. ViewerPath outlives its loads.
// Thread: the GUI thread.

#include "platform/forms/CommonDialog.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

#include <QCoreApplication>

struct CallerDataState;

class CallerDataViewer final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(CallerDataViewer)

public:
    explicit CallerDataViewer(CallerDataState& callerData);
    ~CallerDataViewer() override;

    forms::DataControl Data1{*this, QStringLiteral("Data1")};
    forms::DBGrid DBGrid1{*this, QStringLiteral("DBGrid1")};
    forms::CommonDialog CD{*this, QStringLiteral("CD")};
    forms::Menu mnuFile{*this, QStringLiteral("mnuFile")};
    forms::Menu mnuNew{*this, QStringLiteral("mnuNew")};
    forms::Menu mnuOpen{*this, QStringLiteral("mnuOpen")};
    forms::Menu mnuFileSeparator{*this, QStringLiteral("mnuFileSeparator")};
    forms::Menu mnuExit{*this, QStringLiteral("mnuExit")};

    // The last file chosen with New or Open that Data1 opened; empty until then.
    const QString& ViewerPath() const { return m_viewerPath; }

protected:
    void design() override;
    void onLoad() override;
    void onUnload(int& cancel) override;
    void onResize() override;

private:
    static constexpr double DataWidth = 4935;

    void fitOnScreen();
    void mnuNew_Click();
    void mnuOpen_Click();
    // The open-file dialog of New and Open; a cancel raises 32755.
    QString chooseFile();
    // Binds Data1 to the file's "Caller Records" and shows it; on an error
    // Data1 keeps its binding and its names, and the error passes on.
    void bindTo(const QString& path);
    void createAndBind(const QString& path);
    void showBound(const QString& path);

    CallerDataState& m_callerData;
    QString m_viewerPath;
};
