#pragma once

// How the line board's buttons, shortcuts and dial pad run a command to the
// link control: a refusal (E_FAIL, the link is not up) is reported with
// ReportLinkDown; any other failure ends the command and nothing is shown.
//
// Thread: the GUI thread.

#include <functional>

class ScoraWindow;

// True when the command ran to its end.
bool RunLineBoardCommand(ScoraWindow& window, const std::function<void()>& command);
