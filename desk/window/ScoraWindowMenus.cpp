// The main window's menus at their design values.

#include "desk/window/ScoraWindow.h"

#include <QKeySequence>

namespace {

// A menu entry with this caption is drawn as a dividing line. It is no text to translate, so it
// does not go through tr().
const QString separator = QStringLiteral("-");

} // namespace

// Fills the submenus first and hands the top-level list to the form last. tr() looks a text up at
// the moment of the call, so the language has to be installed before this runs. The English text
// is the key of that lookup: rewording one here loses its translation until the translation files
// follow.
void ScoraWindow::designMenus() {
    designServerAndConnectionMenus();
    designOptionsMenu();

    mnuHelp.setCaption(tr("Help"));
    mnuAbout.setCaption(tr("About"));
    // The order in a setItems() list is the order of the entries. The lists hold addresses of the
    // window's own members, so the menus do not own their entries.
    mnuHelp.setItems({&mnuAbout});

    mnuLineProps.setCaption(tr("Line"));
    // Keeps it out of the menu bar, although it is in the list given to setMenus() below.
    mnuLineProps.setVisible(false);
    mnuBGRColor.setCaption(tr("Background Color"));
    mnuFontColor.setCaption(tr("Font"));
    mnuLineProps.setItems({&mnuBGRColor, &mnuFontColor});

    setMenus({&mnuServerConif, &mnuConnection, &mnuOptions, &mnuHelp, &mnuLineProps});
}

// Builds the two menus from their lists of entries; designMenus() then puts them first and second
// in the bar.
void ScoraWindow::designServerAndConnectionMenus() {
    // The ampersand marks the letter after it as the access key, here S; the connection and
    // options menus have C and O. A translation chooses its own letter.
    mnuServerConif.setCaption(tr("&Server"));
    mnuLogin.setCaption(tr("Choose Server"));
    mnuServerConif.setItems({&mnuLogin});

    mnuConnection.setCaption(tr("&Connection"));
    mnuConnectShow.setCaption(tr("Connect Show"));
    // Item 0 of each list exists from the start with an empty caption.
    mnuShowNames[0].setCaption(QString());
    // Only item 0 is listed here. An item added to the array later is not in this list by itself.
    mnuConnectShow.setItems({&mnuShowNames[0]});
    mnuChangeShow.setCaption(tr("Change Show"));
    mnuDirector.setCaption(tr("Helmboard"));
    mnuDirectorNames[0].setCaption(QString());
    mnuDirectorSeparator.setCaption(separator);
    mnuNoDirector[0].setCaption(tr("No Director (Talent)"));
    mnuNoDirector[1].setCaption(tr("Passive Mode"));
    // The list of names comes first and the fixed choices last, with the separator between them.
    mnuDirector.setItems(
        {&mnuDirectorNames[0], &mnuDirectorSeparator, &mnuNoDirector[0], &mnuNoDirector[1]});
    mnuConnection.setItems({&mnuConnectShow, &mnuChangeShow, &mnuDirector});
}

// Captions each submenu and its entries, then joins them; the order on screen comes from the
// setItems() call at the end, not from the order of the blocks.
void ScoraWindow::designOptionsMenu() {
    mnuOptions.setCaption(tr("&Options"));

    mnuMode.setCaption(tr("Mode"));
    // The index counts from 0 while the captions say 2 and 4, so code handling a click has to map
    // one to the other.
    mnuHybrid[0].setCaption(tr("2 Hybrids"));
    mnuHybrid[1].setCaption(tr("4 Hybrids"));
    mnuMode.setItems({&mnuHybrid[0], &mnuHybrid[1]});

    mnuCallerLog.setCaption(tr("Caller Data Logging"));
    mnuLogEnable.setCaption(tr("Enable Logging"));
    mnuVCallerLog.setCaption(tr("View Caller Log"));
    mnuCallerLog.setItems({&mnuLogEnable, &mnuVCallerLog});

    mnuShowScheduler.setCaption(tr("Show Scheduler"));
    mnuSchedulerEnable.setCaption(tr("Enable Scheduler"));
    mnuVShowScheduler.setCaption(tr("View Show Scheduler"));
    mnuShowScheduler.setItems({&mnuSchedulerEnable, &mnuVShowScheduler});

    mnuLineLabeling.setCaption(tr("Line Labeling"));
    mnuLineNames.setCaption(tr("Line Names"));
    mnuLineNumbers.setCaption(tr("Line Numbers"));
    mnuLineLabelingSeparator.setCaption(separator);
    mnuEditLineNames.setCaption(tr("Edit Line Names"));
    mnuLineLabeling.setItems(
        {&mnuLineNames, &mnuLineNumbers, &mnuLineLabelingSeparator, &mnuEditLineNames});

    mnuFontMain.setCaption(tr("Fonts"));
    mnuFont.setCaption(tr("Application Fonts"));
    mnuFontLines.setCaption(tr("Line Button Fonts"));
    mnuFontMain.setItems({&mnuFont, &mnuFontLines});

    mnuBgrndColor.setCaption(tr("Background Color"));

    mnuLanguage.setCaption(tr("Language"));
    // A placeholder with an empty caption, like item 0 of the show and director lists.
    mnuLangTypes[0].setCaption(QString());
    mnuLanguage.setItems({&mnuLangTypes[0]});

    mnuConfigLocation.setCaption(tr("Configuration Location"));
    mnuPerMachine.setCaption(tr("Per Machine"));
    mnuPerWindowsUser.setCaption(tr("Per Windows User"));
    mnuConfigLocation.setItems({&mnuPerMachine, &mnuPerWindowsUser});

    mnuLineColors.setCaption(tr("Enable Line Status Colors"));

    // Never visible; its shortcut still reaches it.
    mnuFullscreen.setCaption(tr("Toggle Screen Size"));
    // Ctrl+T.
    mnuFullscreen.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuFullscreen.setVisible(false);
    mnuFullscreen.setEnabled(false);

    mnuUserRights.setCaption(tr("User Permissions"));
    mnuHeartbeat.setCaption(tr("Configure Heartbeat"));
    mnuFlipLineControls.setCaption(tr("Flip Line Controls"));

    mnuUserLogo.setCaption(tr("Display Clock/Logo"));
    mnuShowClock.setCaption(tr("Show Clock"));
    mnuShowLogo.setCaption(tr("Show Logo"));
    mnuUserLogoSeparator.setCaption(separator);
    mnuSetUserLogo.setCaption(tr("Set User Logo"));
    mnuUserLogo.setItems({&mnuShowClock, &mnuShowLogo, &mnuUserLogoSeparator, &mnuSetUserLogo});

    mnuConfigFieldLabels.setCaption(tr("Configure Field Labels"));
    mnuVisibleLines.setCaption(tr("Visible Lines"));

    mnuApplicationLogSettings.setCaption(tr("Application Log Settings"));
    mnuLogToFile.setCaption(tr("Log to File"));
    // The port number is part of the text, so a change of port has to be made here and in the
    // translations too.
    mnuLogToPort.setCaption(tr("Log to TCP Port 5400"));
    mnuLogToUDPSysLog.setCaption(tr("Log to UDP SysLog"));
    mnuApplicationLogSettings.setItems({&mnuLogToFile, &mnuLogToPort, &mnuLogToUDPSysLog});

    mnuResetSize.setCaption(tr("Reset Size"));
    mnuResetSize.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));

    // A new entry needs a place in this list as well as a caption above. mnuFullscreen is listed
    // although it is hidden, which keeps it part of the menu.
    mnuOptions.setItems({&mnuMode, &mnuCallerLog, &mnuShowScheduler, &mnuLineLabeling, &mnuFontMain,
                         &mnuBgrndColor, &mnuLanguage, &mnuConfigLocation, &mnuLineColors,
                         &mnuFullscreen, &mnuUserRights, &mnuHeartbeat, &mnuFlipLineControls,
                         &mnuUserLogo, &mnuConfigFieldLabels, &mnuVisibleLines,
                         &mnuApplicationLogSettings, &mnuResetSize});
}
