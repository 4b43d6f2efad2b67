#pragma once

// The Language menu: one item per desk build, read from the language list
// "Scora_LANG.txt" in the working folder (a line per build: the caption, a
// comma, the build's program file; Windows-1252 text). Choosing an item
// keeps the run's settings as the end does, stores the item's program file
// as "APP" under the language key of the settings root and ends the desk
// with exit code 1, so that the launcher starts the chosen build; the item
// whose program file is stored carries the check mark.
//
// Thread: the GUI thread.

#include <cstdint>
#include <functional>

class ApplicationLogSettings;
class ScoraWindow;
struct DeskContext;
struct SessionState;

// The language list's file name, opened in the working folder.
inline constexpr char LanguageListFile[] = "Scora_LANG.txt";

// Builds the menu once, at start-up. Without a list, the single item "English"
// with the check mark. A line without a comma, or a line beyond the menu's 21
// items, ends the list there; the items before it stay.
void LoadLanguageMenu(ScoraWindow& window, SessionState& session);

// Keeps what the end keeps of the run (SaveSettingsOnEnd: the layout, and
// the session settings when the screener says Yes), records the program file
// of item index and ends the program with exit code 1 through endProgram,
// after the application log has written out what it holds. The link is left
// as it is (the connection ends with the process).
void mnuLangTypes_Click(DeskContext& desk, ApplicationLogSettings& logSettings, std::int32_t index,
                        const std::function<void(int)>& endProgram);
