// The caller grid: cells by row and column, keys, the cell settings, widths
// and heights in twips, the mouse in twips with the cell under it, the cell
// editor and its events.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/FlexGridWidget.h"
#include "platform/forms/Form.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace forms::testing {
namespace {

// These tests exercise the caller grid through its own interface and compare it with the Qt table
// widget beneath. Grid row 0 is the table's header, so grid row r is table row r - 1, and sizes
// are given in twips, 15 to a pixel. ScoraForm writes the grid's events into two logs, one for
// cells and one for the mouse, which the tests compare with expected texts. The fixture shows the
// form and lets events settle before each test, since later steps depend on a finished layout. The
// order of the keys here is the order of the columns.
const QStringList Keys = {QStringLiteral("NameField"), QStringLiteral("LocationField"),
                          QStringLiteral("CommentsField"), QStringLiteral("PhoneNoField")};

class ScoraForm final : public Form {
public:
    ScoraForm()
        : Form(QStringLiteral("frmScora"))
    {
        // The text is read back from the grid inside the handler, so the log also shows that the
        // new text is already stored when the event comes.
        DataGrid.cellChanged = [this](int row, int col) {
            events.push_back(QStringLiteral("CellChanged %1 %2 %3")
                                 .arg(row)
                                 .arg(col)
                                 .arg(DataGrid.textMatrix(row, col)));
        };
        DataGrid.afterEdit = [this](int row, int col) {
            events.push_back(QStringLiteral("AfterEdit %1 %2 %3")
                                 .arg(row)
                                 .arg(col)
                                 .arg(DataGrid.textMatrix(row, col)));
        };
        DataGrid.keyDown = [this](int& keyCode, int) {
            // Backspace opens the editor with the caret after the text.
            if (keyCode != 8 || DataGrid.isEditing())
                return;
            // The key code is passed by reference, and zero consumes the key. With an editor
            // already open the handler returns above, so Backspace reaches the editor and deletes.
            keyCode = 0;
            DataGrid.editCell();
            // Needs the editor opened just before. For a cell holding Smith the caret goes to 5.
            DataGrid.setEditSelStart(
                static_cast<int>(DataGrid.textMatrix(DataGrid.row(), DataGrid.col()).size()));
        };
        // Zero drops the character, so a '#' never reaches a cell. The typing test uses this to
        // show that keys in the open editor pass through here too.
        DataGrid.keyPress = [](int& ascii) {
            if (ascii == '#')
                ascii = 0;
        };
        // mouseRow() and mouseCol() are read during the event, so each entry holds the cell under
        // the pointer at that moment.
        DataGrid.mouseMove = [this](int button, int, double x, double y) {
            mouse.push_back(QStringLiteral("move %1 %2 %3 %4 %5")
                                .arg(button)
                                .arg(x)
                                .arg(y)
                                .arg(DataGrid.mouseRow())
                                .arg(DataGrid.mouseCol()));
        };
        DataGrid.mouseDown = [this](int button, int, double, double) {
            mouse.push_back(QStringLiteral("down %1 %2 %3")
                                .arg(button)
                                .arg(DataGrid.mouseRow())
                                .arg(DataGrid.mouseCol()));
        };
        DataGrid.dblClick = [this] {
            mouse.push_back(QStringLiteral("dblclick %1").arg(DataGrid.mouseRow()));
        };
    }

    FlexGrid DataGrid{*this, QStringLiteral("DataGrid")};
    std::vector<QString> events;
    std::vector<QString> mouse;

protected:
    void design() override
    {
        // Makes the grid's 500 by 350 pixels. Column widths and row heights are in twips whatever
        // the scale mode.
        setScaleMode(ScaleMode::Pixels);
        move(0, 0, 9000, 6000);
        DataGrid.move(0, 0, 500, 350);
        // The size comes before keys, widths and heights, because an index outside the grid raises
        // an error. 13 rows are the header and 12 rows below it.
        DataGrid.setRows(13);
        DataGrid.setCols(4);
        DataGrid.setFont(StdFont{QStringLiteral("Times New Roman"), 9.75f});
        // In pixels, at 15 twips each: 97, 125, 222 and 64.
        const double widths[] = {1455, 1875, 3330, 960};
        for (int col = 0; col < 4; ++col) {
            DataGrid.setColKey(col, Keys.at(col));
            DataGrid.setColWidth(col, widths[col]);
        }
        // 400 / 15 is 26.67, which shows as 27 pixels; the 375 of the other rows is exactly 25.
        DataGrid.setRowHeight(0, 400);
        for (int row = 1; row < 13; ++row)
            DataGrid.setRowHeight(row, 375);
    }
};

class FlexGridTest : public FormsTest {
public:
    void SetUp() override
    {
        FormsTest::SetUp();
        form.show();
        settle();
    }

    FlexGrid& grid() { return form.DataGrid; }
    // The cast is unchecked: the grid's widget has to be a FlexGridWidget.
    FlexGridWidget& table() { return *static_cast<FlexGridWidget*>(grid().widget()); }
    // In the table widget's coordinates, header included, as send() expects.
    QPoint cellCentre(int row, int col) { return table().cellRect(row, col).center(); }
    // Delivers a mouse event at once, without the window system. button is the one that changed
    // and buttons are those held after it, so a move passes NoButton as the first and a release
    // NoButton as the second.
    void send(QEvent::Type type, QPoint gridPoint, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* surface = table().viewport();
        // Header and cells are separate surfaces in Qt, each with its own viewport. The point
        // picks the surface and is then converted to that surface's coordinates.
        if (table().horizontalHeader()->geometry().contains(gridPoint))
            surface = table().horizontalHeader()->viewport();
        const QPoint local = surface->mapFrom(&table(), gridPoint);
        QMouseEvent event(type, local, surface->mapToGlobal(local), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    }
    // The cell the keys go to, the grid holding the focus.
    void focusCell(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
        grid().setFocus();
    }
    // A key as the user types it: into the editor while one is open.
    void key(Qt::Key key)
    {
        // An open editor is a widget of its own, so a key sent to the table would miss it.
        QWidget* target = grid().isEditing() ? static_cast<QWidget*>(table().editor()) : &table();
        QTest::keyClick(target, key, Qt::NoModifier);
        // The item delegate ends an edit from the event loop.
        settle();
    }

    ScoraForm form;
};

TEST_F(FlexGridTest, columnsAreFoundByKeyAndCellsHoldTheirTexts)
{
    EXPECT_EQ(grid().rows(), 13);
    EXPECT_EQ(grid().cols(), 4);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid().colIndex(Keys.at(col)), col);
    // Keys are compared with case, and one that is not found gives -1 instead of an error.
    EXPECT_EQ(grid().colIndex(QStringLiteral("namefield")), -1);
    EXPECT_EQ(grid().colIndex(QStringLiteral("Unknown")), -1);

    grid().setTextMatrix(0, 2, QStringLiteral("Comments"));
    grid().setTextMatrix(4, 1, QStringLiteral("Oslo"));
    EXPECT_EQ(grid().textMatrix(4, 1), QStringLiteral("Oslo"));
    // Grid row 4 is table row 3; row 0, set above, lands in the header item.
    EXPECT_EQ(table().item(3, 1)->text(), QStringLiteral("Oslo"));
    EXPECT_EQ(table().horizontalHeaderItem(2)->text(), QStringLiteral("Comments"));

    // Fewer rows drop the last ones; more rows come empty.
    grid().setRows(5);
    // Five grid rows are the header and four table rows. Row 4 is the last one kept, so its text
    // must survive the growth to 25 rows below.
    EXPECT_EQ(table().rowCount(), 4);
    grid().setRows(25);
    EXPECT_EQ(grid().textMatrix(4, 1), QStringLiteral("Oslo"));
    EXPECT_EQ(grid().textMatrix(24, 3), QString());
}

TEST_F(FlexGridTest, indexesOutsideTheGridRaise381)
{
    // Wrapped in functions so that each call raises on its own inside the loop. Valid rows are 0
    // to 12 and columns 0 to 3, which makes 13 and 4 the first indexes past the end.
    const std::vector<std::function<void()>> calls = {
        [&] { grid().textMatrix(13, 0); },
        [&] { grid().setTextMatrix(0, 4, {}); },
        [&] { grid().textMatrix(-1, 0); },
        [&] { grid().setRow(13); },
        [&] { grid().setCol(-1); },
        [&] { grid().colWidth(4); },
        [&] { grid().setRowHeight(13, 300); },
        [&] { grid().setRowHidden(20, true); },
        [&] { grid().cell(CellProperty::FontBold, 13, 0); },
        [&] { grid().setCell(CellProperty::BackColor, 24, 0, 24, 3, 0); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            // Records the failure without leaving the loop, so the remaining calls are still
            // tried.
            ADD_FAILURE() << "call " << i << " raised nothing";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), FlexGrid::InvalidIndexError) << "call " << i;
        }
    }
}

TEST_F(FlexGridTest, cellChangedFollowsEveryChangeOfTextByCode)
{
    grid().setTextMatrix(3, 0, QStringLiteral("Smith"));
    grid().setTextMatrix(3, 0, QStringLiteral("Smith"));
    grid().setTextMatrix(3, 0, QStringLiteral(" "));
    // Three calls, two events: setting the same text again raises nothing, while a single space
    // counts as a change. The second entry therefore ends in two spaces, the separator and the
    // text.
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("CellChanged 3 0 Smith"),
                                                 QStringLiteral("CellChanged 3 0  ")}));
}

// Each setting written over a row reads back from any cell of it and leaves the next row alone.
TEST_F(FlexGridTest, cellSettingsCoverTheRangeAndReadFromOneCell)
{
    const struct {
        CellProperty code;
        QVariant value;
        QVariant untouched;
    } cases[] = {
        {CellProperty::BackColor, RGB(255, 0, 0), vbWindowBackground},
        {CellProperty::ForeColor, RGB(0, 0, 255), vbWindowText},
        {CellProperty::FontName, QStringLiteral("Arial"), QStringLiteral("Times New Roman")},
        {CellProperty::FontSize, 12.0f, 9.75f},
        {CellProperty::FontBold, true, false},
        {CellProperty::FontItalic, true, false},
        {CellProperty::FontUnderline, true, false},
        {CellProperty::FontStrikethru, true, false},
    };
    for (const auto& c : cases) {
        // The settings pile up on row 4 from case to case; the checks after the loop look at all
        // of them together on one item.
        grid().setCell(c.code, 4, 0, 4, 3, c.value);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid().cell(c.code, 4, col), c.value) << static_cast<int>(c.code);
        // Row 5 was never set, so it answers with the default colours and the grid's own font.
        EXPECT_EQ(grid().cell(c.code, 5, 0), c.untouched) << static_cast<int>(c.code);
    }
    const QTableWidgetItem* shown = table().item(3, 2);
    EXPECT_EQ(shown->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(shown->foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(shown->font().bold() && shown->font().italic() && shown->font().underline() &&
                shown->font().strikeOut());
    EXPECT_DOUBLE_EQ(shown->font().pointSizeF(), 12.0);

    // The header row bold, as the desk makes it at load.
    grid().setCell(CellProperty::FontBold, 0, 0, 0, 3, true);
    EXPECT_TRUE(table().horizontalHeaderItem(3)->font().bold());
    // A new default font reaches the cells that have no font of their own.
    grid().setFontName(QStringLiteral("Arial"));
    grid().setFontSize(8.25f);
    EXPECT_EQ(grid().cell(CellProperty::FontName, 7, 1), QVariant(QStringLiteral("Arial")));
    EXPECT_DOUBLE_EQ(table().item(6, 1)->font().pointSizeF(), 8.25);
    // Row 4 was given its own size in the loop and keeps it when the default changes.
    EXPECT_EQ(grid().cell(CellProperty::FontSize, 4, 1), QVariant(12.0f));
    // A cell's place follows from widths and heights and can only be read.
    EXPECT_THROW(grid().setCell(CellProperty::Left, 1, 0, 1, 0, 100), RuntimeError);
}

TEST_F(FlexGridTest, widthsAndHeightsAreTwipsAndReadBackAsSet)
{
    EXPECT_EQ(grid().colWidth(0), 1455);
    EXPECT_EQ(table().columnWidth(0), 97);
    grid().setColWidth(1, 5); // too narrow to show, still read as 5
    EXPECT_EQ(grid().colWidth(1), 5);
    // 5 / 15 is less than half a pixel and rounds to 0. The grid has to keep the 5 itself, as it
    // could not be worked back from the shown width.
    EXPECT_EQ(table().columnWidth(1), 0);
    EXPECT_EQ(grid().rowHeight(0), 400);
    EXPECT_EQ(table().horizontalHeader()->height(), 27);
    EXPECT_EQ(table().rowHeight(2), 25);

    // A width the user drags is read in twips.
    table().horizontalHeader()->resizeSection(2, 40);
    // The section was resized on the Qt widget, past the grid's own setter: 40 pixels * 15 = 600
    // twips replaces the 3330 set before.
    EXPECT_EQ(grid().colWidth(2), 600);

    grid().setRowHidden(3, true);
    EXPECT_TRUE(grid().rowHidden(3));
    // Grid row 3 is table row 2.
    EXPECT_TRUE(table().isRowHidden(2));
    grid().setRowHeight(3, 300); // a hidden row takes its height too
    EXPECT_EQ(grid().rowHeight(3), 300);
}

TEST_F(FlexGridTest, aHeadingTooLongForItsColumnIsCutWithAnEllipsisNotAtBothEdges)
{
    grid().setCell(CellProperty::FontBold, 0, 0, 0, 3, true);
    const QString heading = QStringLiteral("Ciudad de procedencia del oyente");
    grid().setTextMatrix(0, 1, heading);
    settle();
    QHeaderView* header = table().horizontalHeader();
    // The precondition of the test: if the heading fitted its column, nothing would be cut and the
    // checks below would prove nothing.
    ASSERT_GT(QFontMetrics(table().horizontalHeaderItem(1)->font()).horizontalAdvance(heading),
              header->sectionSize(1));
    // Ink is dark; the header's face is light. The cut heading keeps its
    // margins: the column's first and last pixels show no letter.
    const QImage shown = header->viewport()->grab().toImage();
    // Skips two pixel rows at the top and bottom, so a dark line along the header's edge is not
    // taken for a letter.
    const auto inkInColumn = [&](int x) {
        for (int y = 2; y < shown.height() - 2; ++y) {
            if (shown.pixelColor(x, y).lightness() < 100)
                return true;
        }
        return false;
    };
    const int left = header->sectionViewportPosition(1);
    const int right = left + header->sectionSize(1) - 1;
    // For this column of 125 pixels the offsets are 2, 3, 121 and 122. A centred heading cut at
    // both ends would leave ink there.
    for (int x : {left + 2, left + 3, right - 3, right - 2})
        EXPECT_FALSE(inkInColumn(x)) << "ink at " << x - left << " of " << header->sectionSize(1);
    // Guards against a pass on an empty header, which would also have no ink at the margins.
    bool inked = false;
    for (int x = left; x <= right; ++x)
        inked = inked || inkInColumn(x);
    EXPECT_TRUE(inked) << "the heading is not shown at all";
}

TEST_F(FlexGridTest, theUserResizesAColumnByDraggingItsHeaderBorder)
{
    QHeaderView* header = table().horizontalHeader();
    // The last pixel of column 0, close enough to the border for the header to take a press there
    // as a resize.
    const QPoint border(header->sectionViewportPosition(0) + header->sectionSize(0) - 1,
                        header->height() / 2);
    const QPoint onGrid = header->viewport()->mapTo(&table(), border);
    send(QEvent::MouseButtonPress, onGrid, Qt::LeftButton, Qt::LeftButton);
    // No button changes during the move, but the left one is held, which makes it a drag.
    send(QEvent::MouseMove, onGrid + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, onGrid + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    // The border moved 30 pixels, so 127 * 15 = 1905 twips. The next column is pushed along and
    // keeps its width.
    EXPECT_EQ(grid().colWidth(0), (97 + 30) * 15);
    EXPECT_EQ(grid().colWidth(1), 1875);
}

TEST_F(FlexGridTest, cellPlacesAreTwipsFromTheGridsCorner)
{
    const auto place = [&](CellProperty code, int row, int col) {
        return grid().cell(code, row, col).toDouble();
    };
    // Column lefts follow the widths; row tops follow the header and row heights.
    EXPECT_DOUBLE_EQ(place(CellProperty::Left, 2, 1) - place(CellProperty::Left, 2, 0), 97 * 15);
    EXPECT_DOUBLE_EQ(place(CellProperty::Width, 2, 2), 222 * 15);
    // The difference is 405 and not the 400 that was set, because places are measured in the whole
    // pixels shown.
    EXPECT_DOUBLE_EQ(place(CellProperty::Top, 1, 0) - place(CellProperty::Top, 0, 0), 27 * 15);
    EXPECT_DOUBLE_EQ(place(CellProperty::Top, 3, 0) - place(CellProperty::Top, 2, 0), 25 * 15);
    // Header and body cells of a column start at the same place.
    EXPECT_EQ(place(CellProperty::Left, 5, 0), place(CellProperty::Left, 0, 0));
    const QRect cell = table().cellRect(3, 2);
    EXPECT_DOUBLE_EQ(place(CellProperty::Left, 3, 2), cell.left() * 15.0);
    EXPECT_DOUBLE_EQ(place(CellProperty::Top, 3, 2), cell.top() * 15.0);
}

TEST_F(FlexGridTest, mouseEventsGiveTwipsAndTheCellUnderThePointer)
{
    const QPoint onCell = cellCentre(2, 1);
    send(QEvent::MouseMove, onCell, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseMove, cellCentre(0, 3), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, cellCentre(5, 2), Qt::RightButton, Qt::RightButton);
    // The form has no handler for releases, so this leaves no entry: five events are sent and four
    // are logged.
    send(QEvent::MouseButtonRelease, cellCentre(5, 2), Qt::RightButton, Qt::NoButton);
    // Below the last row: no row.
    grid().setRows(3);
    settle();
    // Header and two rows take 27 + 2 * 25 = 77 pixels, so y = 300 is well below them yet still
    // inside the grid.
    send(QEvent::MouseMove, QPoint(20, 300), Qt::LeftButton, Qt::LeftButton);

    ASSERT_EQ(form.mouse.size(), 4u);
    // The handler gets doubles and the expected text is built from integers. They read the same
    // because whole values of this size print without a fraction.
    EXPECT_EQ(form.mouse[0],
              QStringLiteral("move 0 %1 %2 2 1").arg(onCell.x() * 15).arg(onCell.y() * 15));
    EXPECT_TRUE(form.mouse[1].endsWith(QLatin1String(" 0 3"))) << form.mouse[1].toStdString();
    // Button 2 is the right one, pressed on row 5, column 2.
    EXPECT_EQ(form.mouse[2], QStringLiteral("down 2 5 2"));
    // 20 and 300 pixels are 300 and 4500 twips. Only the row is -1; the column is still found from
    // x. The button is 1 because left is held during the move.
    EXPECT_EQ(form.mouse[3], QStringLiteral("move 1 300 4500 -1 0"));
}

TEST_F(FlexGridTest, aDoubleClickOnTheHeaderIsTheGridsWithRowZero)
{
    send(QEvent::MouseButtonDblClick, cellCentre(0, 1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(form.mouse.back(), QStringLiteral("dblclick 0"));
    EXPECT_EQ(grid().colWidth(1), 1875); // the table's fit-to-contents stays out
}

TEST_F(FlexGridTest, pointerShapesAreSetOnTheGrid)
{
    grid().setMousePointer(MousePointer::SizeNS);
    EXPECT_EQ(table().viewport()->cursor().shape(), Qt::SizeVerCursor);
    grid().setMousePointer(MousePointer::Default);
    // The default removes the cursor from the viewport instead of setting an arrow, so the
    // viewport takes its parent's again.
    EXPECT_FALSE(table().viewport()->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(grid().mousePointer(), MousePointer::Default);
}

TEST_F(FlexGridTest, backspaceOpensTheEditorWithTheCaretAfterTheText)
{
    grid().setTextMatrix(2, 0, QStringLiteral("Smith"));
    // Setting the text above logged a change of its own; only the events of the edit should
    // remain.
    form.events.clear();
    grid().setRow(2);
    grid().setCol(0);
    grid().setFocus();

    // Goes to the table, where the form's keyDown handler opens the editor and consumes the key,
    // so no letter is lost yet.
    key(Qt::Key_Backspace);
    ASSERT_TRUE(grid().isEditing());
    EXPECT_EQ(grid().editText(), QStringLiteral("Smith"));
    EXPECT_EQ(grid().editSelStart(), 5);
    EXPECT_EQ(grid().editSelLength(), 0);
    // key() now sends to the open editor, where Backspace deletes the last letter.
    key(Qt::Key_Backspace);
    EXPECT_EQ(grid().editText(), QStringLiteral("Smit"));
    key(Qt::Key_Return);

    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(grid().textMatrix(2, 0), QStringLiteral("Smit"));
    // The text is stored before AfterEdit is raised, so both entries show the new value.
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("CellChanged 2 0 Smit"),
                                                 QStringLiteral("AfterEdit 2 0 Smit")}));
}

// How an edit ends decides what the grid keeps and raises.
TEST_F(FlexGridTest, theEndOfAnEditDecidesWhatIsKeptAndRaised)
{
    // Enter and finishEditing(false) store the typed text and raise both events. Escape restores
    // the old text but still raises AfterEdit, whereas finishEditing(true) restores it and raises
    // nothing.
    const struct {
        const char* how;
        std::function<void(FlexGridTest&)> end;
        const char* kept;
        std::vector<QString> events;
    } cases[] = {
        {"Enter",
         [](FlexGridTest& t) { t.key(Qt::Key_Return); },
         "Jones",
         {QStringLiteral("CellChanged 1 3 Jones"), QStringLiteral("AfterEdit 1 3 Jones")}},
        {"Escape",
         [](FlexGridTest& t) { t.key(Qt::Key_Escape); },
         "Smith",
         {QStringLiteral("AfterEdit 1 3 Smith")}},
        {"finishEditing(false)",
         [](FlexGridTest& t) { t.grid().finishEditing(false); },
         "Jones",
         {QStringLiteral("CellChanged 1 3 Jones"), QStringLiteral("AfterEdit 1 3 Jones")}},
        {"finishEditing(true)", [](FlexGridTest& t) { t.grid().finishEditing(true); }, "Smith", {}},
    };
    for (const auto& c : cases) {
        // Puts the old text back for each case, since some of them leave Jones in the cell.
        grid().setTextMatrix(1, 3, QStringLiteral("Smith"));
        grid().setRow(1);
        grid().setCol(3);
        grid().setFocus();
        grid().editCell();
        ASSERT_TRUE(grid().isEditing()) << c.how;
        table().editor()->setText(QStringLiteral("Jones"));
        // Cleared last before the end of the edit, because resetting the cell may have logged a
        // change.
        form.events.clear();
        c.end(*this);
        EXPECT_FALSE(grid().isEditing()) << c.how;
        EXPECT_EQ(grid().textMatrix(1, 3), QLatin1String(c.kept)) << c.how;
        EXPECT_EQ(form.events, c.events) << c.how;
    }
    // Ending an edit when none is open does nothing.
    form.events.clear();
    grid().finishEditing(false);
    EXPECT_TRUE(form.events.empty());
}

TEST_F(FlexGridTest, anEndedEditWithoutChangeRaisesAfterEditOnly)
{
    grid().setTextMatrix(1, 0, QStringLiteral("Smith"));
    form.events.clear();
    grid().setRow(1);
    grid().setFocus();
    grid().editCell();
    key(Qt::Key_Return);
    // The text is the same as before, so no CellChanged comes. The column is 0 because the test
    // never sets one.
    EXPECT_EQ(form.events, std::vector<QString>{QStringLiteral("AfterEdit 1 0 Smith")});
}

TEST_F(FlexGridTest, typingOnACellEditsItAndTheGridSeesTheKeysInTheEditor)
{
    grid().setTextMatrix(3, 1, QStringLiteral("Bergen"));
    focusCell(3, 1);
    // The first letter opens the editor and replaces Bergen instead of being added to it.
    QTest::keyClicks(&table(), QStringLiteral("O"));
    ASSERT_TRUE(grid().isEditing());
    // The '#' is dropped by the form's keyPress handler although it is typed into the editor,
    // which leaves O + slo.
    QTest::keyClicks(table().editor(), QStringLiteral("s#lo"));
    settle();
    key(Qt::Key_Return);
    EXPECT_EQ(grid().textMatrix(3, 1), QStringLiteral("Oslo"));
    // Return ends the edit without moving to the next row.
    EXPECT_EQ(grid().row(), 3);
}

TEST_F(FlexGridTest, aDeadKeyAndALetterOnACellOpenItsEditorWithTheAccentedLetter)
{
    grid().setTextMatrix(3, 1, QStringLiteral("Bergen"));
    focusCell(3, 1);
    // The dead key is sent by hand, as press and release events that carry no text. Alone it must
    // not open the editor, but it has to be remembered for the letter that follows.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent deadAcute(type, Qt::Key_Dead_Acute, Qt::NoModifier);
        QCoreApplication::sendEvent(&table(), &deadAcute);
    }
    EXPECT_FALSE(grid().isEditing());
    QTest::keyClick(&table(), Qt::Key_E);
    settle();
    ASSERT_TRUE(grid().isEditing());
    // 0xE9 is e with an acute accent: the dead key and the letter arrive as one character.
    EXPECT_EQ(grid().editText(), QString(QChar(0xE9)));

    // The editor takes no input method, which would compose ahead of the keys.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorPosition);
    QCoreApplication::sendEvent(table().editor(), &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    // Other queries are still answered: after the one letter the cursor stands at 1.
    EXPECT_EQ(query.value(Qt::ImCursorPosition).toInt(), 1);
}

TEST_F(FlexGridTest, textPastedIntoACellKeepsWhatTheCodePageCarries)
{
    focusCell(2, 1);
    grid().editCell();
    ASSERT_TRUE(grid().isEditing());
    // 0xFC is a u with diaeresis and 0x3A9 a capital omega. The first survives the paste; the
    // second is left out, with no question mark or other character in its place.
    QGuiApplication::clipboard()->setText(QStringLiteral("M") + QChar(0xFC) + QChar(0x3A9) +
                                          QStringLiteral("nchen"));
    QTest::keyClick(table().editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid().editText(), QStringLiteral("M") + QChar(0xFC) + QStringLiteral("nchen"));
}

TEST_F(FlexGridTest, anOpenEditorKeepsWhatWasTypedWhenCodeChangesItsCell)
{
    grid().setTextMatrix(3, 1, QStringLiteral("Bergen"));
    focusCell(3, 1);
    QTest::keyClicks(&table(), QStringLiteral("O"));
    ASSERT_TRUE(grid().isEditing());
    QTest::keyClicks(table().editor(), QStringLiteral("s"));
    // Colour, font and text of the edited cell all change under the open editor; none of this may
    // reset what has been typed.
    grid().setCell(CellProperty::BackColor, 3, 1, 3, 1, QVariant(0xFFFF));
    grid().setCell(CellProperty::FontBold, 3, 0, 3, 3, QVariant(true));
    grid().setTextMatrix(3, 1, QStringLiteral("Stavanger"));
    EXPECT_EQ(grid().editText(), QStringLiteral("Os"));
    QTest::keyClicks(table().editor(), QStringLiteral("lo"));
    key(Qt::Key_Return);
    // Ending the edit stores the editor's text over the one set by code meanwhile, so Stavanger is
    // lost.
    EXPECT_EQ(grid().textMatrix(3, 1), QStringLiteral("Oslo"));
}

TEST_F(FlexGridTest, tabAndArrowsStayInsideTheGrid)
{
    // The last cell of the grid, from which Tab has no next cell to go to.
    grid().setRow(12);
    grid().setCol(3);
    grid().setFocus();
    key(Qt::Key_Tab);
    // Tab wraps to the first cell below the header, row 1 and not row 0, and the focus does not
    // pass to another control.
    EXPECT_EQ(grid().row(), 1);
    EXPECT_EQ(grid().col(), 0);
    EXPECT_TRUE(grid().hasFocus());
    key(Qt::Key_Down);
    EXPECT_EQ(grid().row(), 2);
    // Already in the first column, so the key changes nothing and the grid keeps the focus.
    key(Qt::Key_Left);
    EXPECT_EQ(grid().col(), 0);
    EXPECT_TRUE(grid().hasFocus());
}

} // namespace
} // namespace forms::testing
