#pragma once

// What the session's procedures call of the desk's other subsystems that has
// its own home elsewhere: layout and appearance, permissions, language, the
// road back to the remembered show, the station menu and the scheduler. The
// main window implements it and hands each call to the subsystem that owns it.
//
// Thread: the GUI thread.

#include <cstdint>

class DeskServices {
public:
    virtual ~DeskServices() = default;

    // User permissions: the names of the locks, their stored values, and
    // applying them to the menus and buttons.
    virtual void InitPermissionNames() = 0;
    virtual void LoadPermissions() = 0;
    // The Language menu from the language list.
    virtual void LoadLanguageMenu() = 0;

    // Layout: the hybrid columns of the current mode, and the 12- and
    // 24-line layouts.
    virtual void ShowHybridColumns() = 0;
    virtual void SetTwoHybridLayout() = 0;
    virtual void BuildTwentyFourLineLayout() = 0;
    virtual void RestoreTwelveLineLayout() = 0;

    // Appearance: the stored line, line-button and chat styles and the field
    // labels, applied at start-up; the styles and the window's geometry and
    // visible lines saved at the end.
    virtual void LoadDisplayStyles() = 0;
    virtual void LoadFieldNames() = 0;
    virtual void SaveVisibleLinesAndGeometry() = 0;
    virtual void SaveDisplayStyles() = 0;

    // The road back to the remembered show (bReconnect: the heartbeat's road).
    virtual void ConnectToPrevShow(bool bReconnect) = 0;
    // The Helmboard menu's items without a station: 0 talent, 1 passive.
    virtual void mnuNoDirector_Click(std::int32_t index) = 0;
    // "Enable Scheduler", a toggle by its check mark.
    virtual void mnuSchedulerEnable_Click() = 0;
};
