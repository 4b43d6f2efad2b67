#pragma once

// The hybrid columns of the line board (two, or four in a 12-line show) and
// the flip that puts the line board left of the caller grid.
//
// Thread: the GUI thread.

#include <cstdint>
#include <functional>

struct LayoutState;
struct SessionState;
class ScoraWindow;

// What the mode commands ask of the rest of the window.
struct HybridLayoutSteps {
    // Shows the four-column controls when in four-hybrid mode, then lays the window out.
    std::function<void()> showHybridColumns;
    std::function<void()> setVisibleLines;
    std::function<void()> positionControls;
    // The empty screen-size toggle that the mode commands call in full-screen mode.
    std::function<void()> fullscreenToggle;
};

// Hybrid columns 1 and 2 always, 3 and 4 in four-hybrid mode.
inline constexpr int HybridColumnCount = 4;

// The narrowest window, in twips, that either hybrid mode leaves (as far as
// the screen allows): four columns need it, and two keep it.
inline constexpr double HybridModeWindowWidth = 15200;

enum class HybridModeIndex : std::int32_t { TwoHybrids = 0, FourHybrids = 1 };

// Four hybrids need a 12-line show and a screen at least 1024 pixels wide.
bool FourHybridsPossible(const SessionState& session);

// Whether the mode command gives a narrower window the modes' width.
enum class HybridWidthFloor { Apply, KeepWidth };

// Options > "Mode" > "2 Hybrids" (0) or "4 Hybrids" (1). Four hybrids where
// they cannot work give two.
void mnuHybrid_Click(ScoraWindow& window, LayoutState& layout, const SessionState& session,
                     const HybridLayoutSteps& steps, std::int32_t index,
                     HybridWidthFloor floor = HybridWidthFloor::Apply);

// The narrow frames and the controls of hybrid columns 2 and 3 hidden.
void SetTwoHybridLayout(ScoraWindow& window, LayoutState& layout);

// The line buttons, labels and lamps of hybrid columns 2 and 3, their hold and
// drop buttons and the separators hidden; nothing else changes.
void HideFourColumnControls(ScoraWindow& window);

// "Mode" enabled and, in four-hybrid mode, the controls of columns 2 and 3 shown.
// The caller lays the window out afterwards.
void ShowFourHybridControls(ScoraWindow& window, const LayoutState& layout);

// Options > "Flip Line Controls"; the caller lays the window out afterwards.
void ToggleFlipControls(ScoraWindow& window, LayoutState& layout);
