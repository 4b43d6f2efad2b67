#pragma once

// The clock and logo panel at the bottom left of the main window: the seconds
// ring drawn whole for the current second, the "Display Clock/Logo" commands
// that show the clock or the user's logo, and the choice of the logo file.
//
// The logo's path is kept only once its picture has loaded: a file that is
// no picture leaves the panel and the path as they were, so a bad choice is
// never stored for the next run.
//
// Thread: the GUI thread.

#include <functional>

struct LayoutState;
class ScoraWindow;

// The ring in black with the dots up to the current second's lit in light
// green; the next tick lights the dot after them.
void DrawClockFace(ScoraWindow& window, LayoutState& layout);

// What both commands do to a running schedule countdown: stop it and take
// the check mark off "Enable Scheduler".
using CountdownStop = std::function<void()>;

// The clock shown and running, the logo hidden.
void mnuShowClock_Click(ScoraWindow& window, LayoutState& layout,
                        const CountdownStop& stopCountdown);
// The logo shown, the clock hidden and stopped.
void mnuShowLogo_Click(ScoraWindow& window, LayoutState& layout,
                       const CountdownStop& stopCountdown);

// The open-file dialog "Load Picture"; the chosen picture goes on the logo
// and its path becomes LogoPath. The panel stays in the mode it is in.
void mnuSetUserLogo_Click(ScoraWindow& window, LayoutState& layout);
