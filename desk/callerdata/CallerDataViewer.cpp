#include "desk/callerdata/CallerDataViewer.h"

#include "desk/callerdata/CallerLogDatabase.h"
#include "desk/logging/XmlFormatting.h"
#include "desk/session/CentreOnScreen.h"
#include "desk/state/CallerDataState.h"

#include "platform/dao/DaoErrors.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"

#include <algorithm>

namespace {

constexpr forms::OleColor LightGrey = forms::RGB(192, 192, 192);
constexpr int DatabaseFilesFilter = 2;
constexpr int FileDialogFlags = forms::cdl::OFN_EXPLORER | forms::cdl::OFN_HIDEREADONLY |
                                forms::cdl::OFN_PATHMUSTEXIST | forms::cdl::OFN_NOREADONLYRETURN;

} // namespace

CallerDataViewer::CallerDataViewer(CallerDataState& callerData)
    : forms::Form(QStringLiteral("CallerDataViewer"))
    , m_callerData(callerData) {}

CallerDataViewer::~CallerDataViewer() = default;

void CallerDataViewer::design() {
    setCaption(tr("Caller Data Database"));
    setWidth(14010);
    setHeight(6405);
    setBackColor(LightGrey);
    Data1.move(0, 6030, DataWidth, 345);
    DBGrid1.move(0, 0, 13995, 6375);
    DBGrid1.setDataSource(Data1);
    DBGrid1.setVisible(false);

    mnuFile.setCaption(tr("&File"));
    mnuNew.setCaption(tr("&New"));
    mnuOpen.setCaption(tr("&Open"));
    mnuFileSeparator.setCaption(QStringLiteral("-"));
    mnuExit.setCaption(tr("&Exit"));
    mnuFile.setItems({&mnuNew, &mnuOpen, &mnuFileSeparator, &mnuExit});
    setMenus({&mnuFile});

    mnuNew.click = [this] {
        mnuNew_Click();
    };
    mnuOpen.click = [this] {
        mnuOpen_Click();
    };
    mnuExit.click = [this] {
        unload();
    };
}

void CallerDataViewer::onLoad() {
    const QString path = m_callerData.CallerLogPath;
    Data1.setDatabaseName(path);
    Data1.setRecordSource(CallerRecordsTable);
    if (!path.isEmpty()) {
        try {
            Data1.refresh();
            showBound(path);
        } catch (const forms::RuntimeError&) {
            // Deliberately silent: the viewer opens without a file and its File
            // menu chooses one; the call close reports a log it cannot write.
        }
    }
    fitOnScreen();
    centreOnScreen(*this);
}

void CallerDataViewer::fitOnScreen() {
    // On a screen smaller than the design the viewer takes the screen's size;
    // the grid follows it and scrolls to the rest.
    const QRectF screen = forms::Screen::workArea(*this);
    if (width() > screen.width())
        setWidth(screen.width());
    if (height() > screen.height())
        setHeight(screen.height());
}

void CallerDataViewer::onResize() {
    if (windowState() == forms::WindowState::Minimized)
        return;
    // The grid fills the client area, so that its scroll bars stay in view
    // and an enlarged viewer shows more of the log; the data control stays
    // under the grid's bottom edge.
    const double clientWidth = scaleWidth();
    const double clientHeight = scaleHeight();
    DBGrid1.move(0, 0, clientWidth, clientHeight);
    const double dataHeight = std::min(Data1.height(), clientHeight);
    Data1.move(0, clientHeight - dataHeight, std::min(DataWidth, clientWidth), dataHeight);
}

void CallerDataViewer::onUnload(int& cancel) {
    (void)cancel;
    if (!m_viewerPath.isEmpty())
        m_callerData.CallerLogPath = m_viewerPath;
}

QString CallerDataViewer::chooseFile() {
    CD.setFilter(tr("All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|"));
    CD.setFilterIndex(DatabaseFilesFilter);
    CD.setCancelError(true);
    CD.setFlags(FileDialogFlags);
    CD.setDialogTitle(tr("Open"));
    CD.setFileName(Data1.databaseName());
    CD.showOpen();
    return CD.fileName();
}

void CallerDataViewer::bindTo(const QString& path) {
    const QString boundName = Data1.databaseName();
    const QString boundSource = Data1.recordSource();
    Data1.setDatabaseName(path);
    Data1.setRecordSource(CallerRecordsTable);
    try {
        Data1.refresh();
    } catch (const forms::RuntimeError&) {
        Data1.setDatabaseName(boundName);
        Data1.setRecordSource(boundSource);
        throw;
    }
    showBound(path);
}

void CallerDataViewer::showBound(const QString& path) {
    DBGrid1.setVisible(true);
    setCaption(tr("Caller Data -") + path);
}

void CallerDataViewer::createAndBind(const QString& path) {
    // An existing file is opened as it is, never replaced.
    if (!SeeIfFileExists(path))
        CreateCallerLogDatabase(path);
    bindTo(path);
    m_viewerPath = path;
}

void CallerDataViewer::mnuNew_Click() {
    QString chosen;
    const auto report = [](const forms::RuntimeError& error) {
        forms::MsgBox(QString::number(error.number()) + QStringLiteral(" - ") + error.description(),
                      forms::MsgBoxButtons::OkOnly);
    };
    try {
        chosen = chooseFile();
        createAndBind(chosen);
        return;
    } catch (const forms::RuntimeError& error) {
        report(error);
        if (error.number() != dao::errors::FileNotFound)
            return;
    }
    // The file went away between the look and the open: made once more, tried once more.
    try {
        CreateCallerLogDatabase(chosen);
        bindTo(chosen);
        m_viewerPath = chosen;
    } catch (const forms::RuntimeError& error) {
        report(error);
    }
}

void CallerDataViewer::mnuOpen_Click() {
    try {
        const QString chosen = chooseFile();
        bindTo(chosen);
        m_viewerPath = chosen;
    } catch (const forms::RuntimeError&) {
        // Deliberately silent, the cancel included: the viewer stays as it was.
    }
}
