#pragma once

// What the session's procedures call of the desk's other subsystems that has
// its own home elsewhere: layout and appearance, permissions, language, the
// road back to the remembered show, the station menu and the scheduler. The
// main window implements it and hands each call to the subsystem that owns it.
//
// Thread: the GUI thread.

#include <QString>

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

    // Layout restored at an attach: visible lines, grid height, position,
    // column widths (each from its stored text or number), and the flip of the
    // line controls ("Flip Line Controls", a toggle).
    virtual void SetVisibleLinesFromString(const QString& text) = 0;
    virtual void SetGridHeight(std::int32_t height) = 0;
    virtual void SetPositionFromString(const QString& text) = 0;
    virtual void SetColumnWidthsFromString(const QString& text) = 0;
    virtual void mnuFlipLineControls_Click() = 0;
    // "2 Hybrids" (0) or "4 Hybrids" (1).
    virtual void mnuHybrid_Click(std::int32_t index) = 0;

    // Line labels: the joined show's stored line names, or the line numbers.
    virtual void LoadLineNames() = 0;
    virtual void NumberLineLabels() = 0;
    // The clock panel: the seconds ring drawn afresh; the clock or the logo shown.
    virtual void DrawClockFace() = 0;
    virtual void mnuShowClock_Click() = 0;
    virtual void mnuShowLogo_Click() = 0;

    // The user permissions applied to the menus and buttons.
    virtual void ApplyPermissions() = 0;

    // "Enable Scheduler", a toggle by its check mark.
    virtual void mnuSchedulerEnable_Click() = 0;
    // The schedule file read into the countdown's copy (the editor loaded and
    // unloaded unseen).
    virtual void LoadActiveSchedule() = 0;

    // The calls still up when the link goes, each closed and logged before
    // the board forgets them.
    virtual void LogCallsCutOffByLinkLoss() = 0;
};
