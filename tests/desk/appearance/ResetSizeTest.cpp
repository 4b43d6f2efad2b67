// Options > "Reset Size" on a shown window: the grid shows every visible row
// whole, without a scroll bar, each row in line with its lamps, and the window
// has the size the first start gives it, or more where the grid's columns
// need it: at the default font, after a widened column and after a larger
// application font.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/SessionReplies.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Screen.h"
#include "platform/forms/StdFont.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <cmath>
#include <string>

namespace {

struct ResetCase {
    const char* name;
    QSize screen;
    std::vector<int> hiddenLines;
    double widerNameColumn; // twips added to the Name column
    float gridFontSize;     // 0: the design's
    bool fourHybrids;
    bool flipped;
};

class ResetSizeTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
        desk().show();
    }
    QTableView& table() { return *qobject_cast<QTableView*>(desk().DataGrid.widget()); }
    void resetSize() {
        desk().mnuResetSize.choose();
        settle();
    }

    // A twelve-line show as the case has it, the window at the size Reset
    // Size gives, then the case's change of hidden lines and grid.
    void arrange(const ResetCase& c) {
        forms::Screen::setMetricsForTesting(forms::ScreenMetrics{c.screen, 15, 15});
        SendShowInfo(desk().desk(), 0, 12, c.fourHybrids ? 4 : 2);
        desk().desk().services.mnuHybrid_Click(c.fourHybrids ? 1 : 0);
        if (desk().state.layout.FlipControls != c.flipped)
            desk().desk().services.mnuFlipLineControls_Click();
        resetSize();
        desk().state.layout.LineVisible.fill(true);
        for (int line : c.hiddenLines)
            desk().state.layout.LineVisible[static_cast<std::size_t>(line)] = false;
        desk().SetVisibleLines();
        // The design's columns and font, then the case's.
        forms::FlexGrid& grid = desk().DataGrid;
        const double designWidths[] = {1455, 1875, 3330, 960};
        for (int col = 0; col < 4; ++col)
            grid.setColWidth(col, designWidths[col]);
        grid.setColWidth(0, grid.colWidth(0) + c.widerNameColumn);
        const float fontSize = c.gridFontSize > 0 ? c.gridFontSize : 9.75f;
        forms::StdFont font = grid.font();
        font.size = fontSize;
        grid.setFont(font);
        grid.setCell(forms::CellProperty::FontSize, 1, 0, grid.rows() - 1, grid.cols() - 1,
                     fontSize);
        // A grid drawn taller than its rows, as a drag of its edge leaves it.
        grid.setHeight(grid.height() + 60);
        desk().PositionControls();
        settle();
    }

    // Every visible row whole, its middle where its lamp's is.
    void expectRowsWholeAndInLineWithTheirLamps() {
        // Nothing of the rows or columns lies out of sight, to be scrolled to.
        EXPECT_EQ(table().verticalScrollBar()->maximum(), 0) << "the rows scroll";
        EXPECT_EQ(table().horizontalScrollBar()->maximum(), 0) << "the columns scroll";
        EXPECT_EQ(table().rowViewportPosition(0), 0) << "the grid scrolled";
        const int lastColumn = table().model()->columnCount() - 1;
        EXPECT_LE(table().columnViewportPosition(lastColumn) + table().columnWidth(lastColumn),
                  table().viewport()->width())
            << "the phone column is cut";
        // The table's rows are the grid's lines; the heading row stands above them.
        for (int line = 0; line < 12; ++line) {
            const int row = line;
            if (table().isRowHidden(row))
                continue;
            SCOPED_TRACE(line);
            EXPECT_LE(table().rowViewportPosition(row) + table().rowHeight(row),
                      table().viewport()->height())
                << "the row is cut";
            const int rowMiddle = table()
                                      .viewport()
                                      ->mapToGlobal(QPoint(0, table().rowViewportPosition(row) +
                                                                  table().rowHeight(row) / 2))
                                      .y();
            const QWidget& lamp = *desk().LEDIcon[line].widget();
            const int lampMiddle = lamp.mapToGlobal(QPoint(0, lamp.height() / 2)).y();
            // Whole pixels for the rows, twips for the lamps: they may drift by a few pixels.
            EXPECT_LE(std::abs(rowMiddle - lampMiddle), table().rowHeight(row) / 4)
                << "row middle " << rowMiddle << ", lamp middle " << lampMiddle;
        }
    }
};

TEST_F(ResetSizeTest, theGridShowsEveryRowWholeInLineWithItsLampsAndEveryColumn) {
    const QSize wide(1024, 768);
    const QSize small(800, 600);
    const ResetCase cases[] = {
        {"default", wide, {}, 0, 0, false, false},
        {"lines 11 and 12 hidden", wide, {10, 11}, 0, 0, false, false},
        {"Name widened", wide, {10, 11}, 2400, 0, false, false},
        {"Name widened, four hybrids", wide, {}, 450, 0, true, false},
        {"Name widened, flipped", wide, {3}, 2400, 0, false, true},
        {"larger font", wide, {}, 0, 20, false, false},
        {"800x600", small, {}, 0, 0, false, false},
        {"800x600, Name widened", small, {10, 11}, 300, 0, false, false},
        {"1280x1024, Name much widened", QSize(1280, 1024), {}, 4500, 0, false, false},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        arrange(c);
        resetSize();
        expectRowsWholeAndInLineWithTheirLamps();
        // Never smaller than the profile's size (the window keeps whole
        // pixels), never larger than the screen.
        const QRectF area = forms::Screen::workArea(desk());
        EXPECT_GE(desk().width(),
                  std::min<double>(desk().state.layout.DefaultWidth, area.width()) - 15);
        EXPECT_GE(desk().height(),
                  std::min<double>(desk().state.layout.DefaultHeight, area.height()) - 15);
        EXPECT_LE(desk().width(), area.width());
        EXPECT_LE(desk().height(), area.height());
    }
}

class ResetSizeAfterFirstStartTest : public ResetSizeTest,
                                     public ::testing::WithParamInterface<QSize> {};

TEST_P(ResetSizeAfterFirstStartTest, givesTheSizeOfTheFirstStartAndASecondChangesNothing) {
    forms::Screen::setMetricsForTesting(forms::ScreenMetrics{GetParam(), 15, 15});
    SendShowInfo(desk().desk(), 0, 12, 2);
    desk().desk().services.mnuHybrid_Click(0);
    // The first attach of a desk with nothing stored.
    desk().desk().services.SetGridHeight(0);
    desk().desk().services.SetPositionFromString(QString());
    settle();
    const QSizeF first(desk().width(), desk().height());
    const double grid = desk().DataGrid.height();
    for (int k = 0; k < 2; ++k) {
        resetSize();
        EXPECT_EQ(QSizeF(desk().width(), desk().height()), first) << k;
        EXPECT_DOUBLE_EQ(desk().DataGrid.height(), grid) << k;
    }
    expectRowsWholeAndInLineWithTheirLamps();
}

INSTANTIATE_TEST_SUITE_P(Screens, ResetSizeAfterFirstStartTest,
                         ::testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
