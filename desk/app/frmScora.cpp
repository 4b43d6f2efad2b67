#include "desk/app/frmScora.h"

#include "desk/session/DeskStartup.h"
#include "desk/session/SessionReplies.h"
#include "desk/session/ShowJoining.h"
#include "desk/session/WaitForShowTimer.h"

#include "platform/forms/App.h"
#include "platform/forms/MessagePump.h"

using namespace linkctl;

frmScora::frmScora()
    : endProgram([](int exitCode) { forms::ExitProcess(exitCode); })
    , m_scora([this](const ScoraEvent& event) { onScoraEvent(event); }) {}

frmScora::~frmScora() = default;

void frmScora::design() {
    ScoraWindow::design();
    wireEvents();
}

void frmScora::onLoad() {
    // The control sits on the window: it is made as the window loads, and a
    // control that cannot be made fails the load.
    m_scora.create();
    LoadDesk(m_desk, m_applicationLog, {mnuPerMachine, mnuPerWindowsUser},
             forms::App::commandLine());
}

void frmScora::onUnload(int& cancel) {
    (void)cancel;
    UnloadDesk(m_desk, m_applicationLog);
    // Events and messages raised while the control closed are handled before the end.
    for (int pass = 0; pass < 1001; ++pass)
        forms::DoEvents();
    m_scora.release();
    if (endProgram)
        endProgram(0);
}

void frmScora::wireEvents() {
    mnuPerMachine.click = [this] {
        m_configLocation.mnuPerMachine_Click();
    };
    mnuPerWindowsUser.click = [this] {
        m_configLocation.mnuPerWindowsUser_Click();
    };
    mnuLogToFile.click = [this] {
        m_applicationLog.mnuLogToFile_Click();
    };
    mnuLogToPort.click = [this] {
        m_applicationLog.mnuLogToPort_Click();
    };
    mnuLogToUDPSysLog.click = [this] {
        m_applicationLog.mnuLogToUDPSysLog_Click();
    };
    mnuLogin.click = [this] {
        m_sessionDialogs.loginForm.show(forms::ShowMode::Modal);
    };
    WaitForShowTimer.timer = [this] {
        WaitForShowTimer_Timer(state.session);
    };
    mnuConnection.click = [this] {
        RunSessionCommand(m_desk, [this] { mnuConnection_Click(m_desk); });
    };
    mnuLineColors.click = [this] {
        mnuLineColors_Click(state.layout, mnuLineColors);
    };
    mnuChangeShow.click = [this] {
        RunSessionCommand(m_desk, [this] { mnuChangeShow_Click(m_desk); });
    };
    // The lists' items made at run time copy these handlers from item 0.
    mnuShowNames.setHandler(&forms::Menu::click, forms::Event<>::IndexedHandler([this](int Index) {
        RunSessionCommand(m_desk, [this, Index] { mnuShowNames_Click(m_desk, Index); });
    }));
    mnuDirectorNames.setHandler(
        &forms::Menu::click, forms::Event<>::IndexedHandler([this](int Index) {
            RunSessionCommand(m_desk, [this, Index] { mnuDirectorNames_Click(m_desk, Index); });
        }));
    mnuNoDirector.setHandler(&forms::Menu::click, forms::Event<>::IndexedHandler([this](int Index) {
        RunSessionCommand(m_desk, [this, Index] { mnuNoDirector_Click(m_desk, Index); });
    }));
}

void frmScora::onScoraEvent(const ScoraEvent& e) {
    switch (e.id()) {
    case EventEnumerateShowsCallback:
        EnumerateShowsCallback(m_desk, e.text(0), e.number(1), e.number(2), e.text(3), e.number(4));
        break;
    case EventEnumerateHostsCallback:
        EnumerateHostsCallback(m_desk, e.text(0), e.number(1));
        break;
    case EventEnumerateDirectorsCallback:
        EnumerateDirectorsCallback(m_desk, e.number(0), e.text(1), e.number(2), e.number(3),
                                   e.number(4));
        break;
    case EventEnumerateShowsForHostCallback:
        EnumerateShowsForHostCallback(m_desk, e.text(0), e.number(1));
        break;
    case EventSendError:
        SendError(m_desk, e.number(0), e.number(1), e.text(2));
        break;
    case EventSendMode:
        SendMode(m_desk, e.number(0), e.number(1));
        break;
    case EventSendShowChange:
        SendShowChange(m_desk, e.number(0), e.text(1), e.text(2));
        break;
    case EventSendShowInfo:
        SendShowInfo(m_desk, e.number(0), e.number(1), e.number(2));
        break;
    default:
        // The line board's and the caller data's events have handlers of their own.
        break;
    }
}

// --- what later parts of the desk provide; until then the desk stays as it is ---

void frmScora::InitPermissionNames() {}
void frmScora::LoadPermissions() {}
void frmScora::LoadLanguageMenu() {}
void frmScora::ShowHybridColumns() {}
void frmScora::SetTwoHybridLayout() {}
void frmScora::BuildTwentyFourLineLayout() {}
void frmScora::RestoreTwelveLineLayout() {}
void frmScora::LoadDisplayStyles() {}
void frmScora::LoadFieldNames() {}
void frmScora::SaveVisibleLinesAndGeometry() {}
void frmScora::SaveDisplayStyles() {}
void frmScora::SetVisibleLinesFromString(const QString& text) {
    (void)text;
}
void frmScora::SetGridHeight(std::int32_t height) {
    (void)height;
}
void frmScora::SetPositionFromString(const QString& text) {
    (void)text;
}
void frmScora::SetColumnWidthsFromString(const QString& text) {
    (void)text;
}
void frmScora::mnuFlipLineControls_Click() {}
void frmScora::mnuHybrid_Click(std::int32_t index) {
    (void)index;
}
void frmScora::LoadLineNames() {}
void frmScora::NumberLineLabels() {}
void frmScora::DrawClockFace() {}
void frmScora::mnuShowClock_Click() {}
void frmScora::mnuShowLogo_Click() {}
void frmScora::ApplyPermissions() {}
void frmScora::mnuSchedulerEnable_Click() {}
void frmScora::LoadActiveSchedule() {}
