/*
 * Picks one row of a fixed table by the screen's height band and the 12- or 24-line layout, and
 * copies it into LayoutState. The size rules read those fields later, so they follow the profile
 * applied last. The count of visible lines then chooses between the normal and the dense row
 * height. Resetting the size builds on both: grid first, then the window around it, then the
 * controls.
 */
#include "desk/appearance/ScreenProfile.h"

#include "desk/appearance/ControlPlacement.h"
#include "desk/appearance/WindowGeometry.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include <algorithm>

namespace {

// The folder name is held by pointer and read when a profile is applied, so the string it points
// to must outlive the row.
struct ProfileRow {
    const QString* folder;
    const char* setNumber;
    int rowPixelsNormal; // 0: the 24-line rows keep the last 12-line value
    int rowPixelsDense;
    float lineControlScale;
    int defaultWidth;
    int defaultHeight;
};

// Under600 gives the 12-line row whatever `lines` says; ApplyScreenProfile turns the 24-line case
// away before it gets here.
const ProfileRow& profileRow(ScreenBand band, LineLayout lines) {
    static const ProfileRow twelve640{&ScreenProfile640, "1", 23, 23, 0.8f, 9600, 6700};
    static const ProfileRow twelve800{&ScreenProfile800, "2", 26, 21, 1.0f, 12000, 8300};
    static const ProfileRow twelve1024{&ScreenProfile1024, "3", 35, 21, 1.0f, 12300, 9600};
    static const ProfileRow twentyFour800{&ScreenProfile640, "1", 0, 18, 0.6f, 12000, 8300};
    static const ProfileRow twentyFour1024{&ScreenProfile640, "1", 0, 21, 0.8f, 12600, 10600};
    const bool twentyFour = lines == LineLayout::TwentyFourLines;
    switch (band) {
    case ScreenBand::Under600:
        return twelve640;
    case ScreenBand::From600To767:
        return twentyFour ? twentyFour800 : twelve800;
    case ScreenBand::From768:
        return twentyFour ? twentyFour1024 : twelve1024;
    }
    return twelve1024;
}

} // namespace

// A height exactly on a bound belongs to the upper band: at 15 twips per pixel, 768 pixels are
// 11520 twips, so 11520 gives From768 and 11505 gives From600To767.
ScreenBand screenBand(double screenHeightTwips, double twipsPerPixelY) {
    if (twipsPerPixelY * 600 > screenHeightTwips)
        return ScreenBand::Under600;
    if (twipsPerPixelY * 768 > screenHeightTwips)
        return ScreenBand::From600To767;
    return ScreenBand::From768;
}

QString ProfileIconFolder(const QString& programFolder, const QString& profile) {
    return programFolder + QStringLiteral("\\icons\\") + profile + QStringLiteral("\\");
}

ProfileOutcome ApplyScreenProfile(LayoutState& layout, ScreenBand band, LineLayout lines,
                                  const QString& programFolder) {
    // Refused before anything is written, so the layout keeps its earlier profile whole.
    if (band == ScreenBand::Under600 && lines == LineLayout::TwentyFourLines)
        return ProfileOutcome::ScreenTooSmall;
    const ProfileRow& row = profileRow(band, lines);
    layout.IconFolder = ProfileIconFolder(programFolder, *row.folder);
    layout.IconSetNumber = QString::fromLatin1(row.setNumber);
    if (row.rowPixelsNormal != 0)
        layout.RowPixelsNormal = row.rowPixelsNormal;
    layout.RowPixelsDense = row.rowPixelsDense;
    layout.LineControlScale = row.lineControlScale;
    layout.DefaultWidth = row.defaultWidth;
    layout.DefaultHeight = row.defaultHeight;
    return ProfileOutcome::Applied;
}

int TimeFieldFontSizeFor(double screenWidthTwips, double twipsPerPixelX) {
    return screenWidthTwips >= 1024 * twipsPerPixelX ? 10 : 8;
}

std::int32_t GetVisibleLineCount(const LayoutState& layout, std::int32_t lineCount) {
    // The cap keeps the loop inside LineVisible when a show reports more lines than there are
    // slots.
    const std::int32_t lines =
        lineCount == 0 ? 12 : std::min<std::int32_t>(lineCount, LineSlotCount);
    std::int32_t visible = 0;
    for (std::int32_t k = 0; k < lines; ++k)
        visible += layout.LineVisible[static_cast<std::size_t>(k)] ? 1 : 0;
    return visible;
}

// The visible lines decide, not the layout: a 24-line show with nine lines hidden has 15 left and
// takes RowPixelsNormal. That is why the value must survive a 24-line profile.
int RowPixelsFor(const LayoutState& layout, std::int32_t visibleLines) {
    return visibleLines >= 16 ? layout.RowPixelsDense : layout.RowPixelsNormal;
}

void mnuResetSize_Click(ScoraWindow& window, const LayoutState& layout,
                        const SessionState& session) {
    const std::int32_t visible = GetVisibleLineCount(layout, session.LineCount);
    // The header row is part of the grid: rows sized without it would make
    // the grid scroll and part them from their lamps.
    window.DataGrid.setHeight(
        std::min(GridHeightNeed(layout, visible), GridHeightCeiling(window, visible)));
    // GiveDefaultSize does nothing outside the normal state, so the state changes first. The grid
    // already has its height by then, because the window's height is worked out from it.
    if (window.windowState() != forms::WindowState::Normal)
        window.setWindowState(forms::WindowState::Normal);
    GiveDefaultSize(window, layout);
    // A window that had its default size already raised no resize: the rows
    // still follow the new grid.
    PositionControls(window, layout, session);
}
