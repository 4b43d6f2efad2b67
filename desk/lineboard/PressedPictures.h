#pragma once

// What the line board's buttons show while a mouse button is held down on
// them and after it comes up again. Every picture is read from its file under
// icons/ at each change; a file that cannot be read leaves the button's
// picture as it was. Which mouse button and shift keys are held does not
// matter, and nothing here sends anything: the click does that.
//
// Thread: the GUI thread.

#include <cstdint>

class ScoraWindow;
struct LineBoardState;

enum class ButtonMove { Press, Release };

// The line button of `line` on hybrid column `column`, also when the press
// fell on the line-number label over it.
void ShowLineButtonMove(ScoraWindow& window, std::int32_t column, std::int32_t line,
                        ButtonMove move);

// Hold buttons: the hold pictures, but on columns 1 and 3 outside talent mode
// the screened-hold ones, chosen at the moment of the press or release.
void ShowHoldButtonMove(ScoraWindow& window, bool talentMode, std::int32_t column, ButtonMove move);
void ShowDropButtonMove(ScoraWindow& window, std::int32_t column, ButtonMove move);

// The delay dump has no pressed picture: it shows what the server reports.
enum class StudioButton { Record, BusyAll, Next, Dial };

// Record and Busy All follow RecordLampLit and BusyAllOn at the moment of the move.
void ShowStudioButtonMove(ScoraWindow& window, const LineBoardState& lineBoard, StudioButton button,
                          ButtonMove move);
