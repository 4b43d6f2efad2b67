#pragma once

// The screen profile: which lamp pictures, grid row heights, line-control size
// and default window size suit the screen the desk runs on, picked afresh at
// every resize of the main window; and the count of the show's visible lines
// that every size rule of the layout starts from.
//
// Thread: the GUI thread.

#include <QString>

#include <cstdint>

struct LayoutState;
struct SessionState;
class ScoraWindow;

// The bands of screen height the profiles are chosen by.
enum class ScreenBand { Under600, From600To767, From768 };

ScreenBand screenBand(double screenHeightTwips, double twipsPerPixelY);

enum class LineLayout { TwelveLines, TwentyFourLines };

// A 24-line layout has no profile below 600 pixels: the caller ends the program.
enum class ProfileOutcome { Applied, ScreenTooSmall };

// The program's folder, "\icons\", the profile's folder ("640x480", ...) and "\".
QString ProfileIconFolder(const QString& programFolder, const QString& profile);

ProfileOutcome ApplyScreenProfile(LayoutState& layout, ScreenBand band, LineLayout lines,
                                  const QString& programFolder);

// The elapsed-time labels' font size in points for a screen this wide.
int TimeFieldFontSizeFor(double screenWidthTwips, double twipsPerPixelX);

// The show's lines (12 before a show is joined) whose LineVisible flag is set.
std::int32_t GetVisibleLineCount(const LayoutState& layout, std::int32_t lineCount);

// The grid's row height in pixels for this many visible lines.
int RowPixelsFor(const LayoutState& layout, std::int32_t visibleLines);

// Options > "Reset Size": the grid to the height of its visible rows and
// header, the window back to the normal state and its default size, and the
// controls placed for them, whether or not the size changed.
void mnuResetSize_Click(ScoraWindow& window, const LayoutState& layout,
                        const SessionState& session);
