// The labels over the line buttons: numbers, or the names of the joined
// show's lines per hybrid column, edited in the Line Names dialog.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/appearance/LineNames.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/RegSetInit.h"
#include "desk/session/SessionReplies.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"

#include <QImage>
#include <QRect>
#include <QWidget>

namespace {

using desk_testing::AttachAs;

// Puts names on the line buttons through the store and the Line Names dialog, and checks the
// captions, the stored values and finally how a name is drawn. A name belongs to a show, a hybrid
// column and a line, with column and line counted from zero, while the numbers on the labels count
// from one. joinShow sets the show whose names are looked up, and the Line Names and Line Numbers
// commands switch the captions between the two. The last two tests show the window and measure the
// labels and pixels.
QString storedName(const QString& show, int column, int line) {
    // The marker tells a name that was never stored from one stored empty, which is what an
    // emptied box leaves behind.
    return RegGetString(HKEY_CURRENT_USER, LineNamesKey(show, column), LineNameValue(line),
                        QStringLiteral("<missing>"));
}

// Writes to the store directly, as an earlier run would have left it. The captions don't follow
// until the labelling is applied, by the menu command or by joining a show.
void storeName(const QString& show, int column, int line, const QString& name) {
    RegSaveString(HKEY_CURRENT_USER, LineNamesKey(show, column), LineNameValue(line), name);
}

// Gives the tests the labels and the dialog's boxes by column number, so they can loop over the
// hybrid columns instead of naming four arrays.
class LineNamesTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }

    frmLineNames& dialog() { return desk().lineNamesDialog(); }

    // The column must be 0 to 3; the index is not checked.
    forms::ControlArray<forms::Label>& labels(int column) {
        forms::ControlArray<forms::Label>* all[] = {&desk().LineNum_1, &desk().LineNum_2,
                                                    &desk().LineNum_3, &desk().LineNum_4};
        return *all[column];
    }
    forms::ControlArray<forms::TextBox>& boxes(int column) {
        forms::ControlArray<forms::TextBox>* all[] = {&dialog().txtHyb1, &dialog().txtHyb2,
                                                      &dialog().txtHyb3, &dialog().txtHyb4};
        return *all[column];
    }

    void joinShow(const QString& show, int lines, bool fourHybrids) {
        // Set before the show's lines arrive: with names switched on, the labels are filled while
        // joining, from the names kept under this show.
        desk().state.session.CurrentShowName = show;
        SendShowInfo(desk().desk(), 0, lines, fourHybrids ? 4 : 2);
        ASSERT_EQ(desk().state.session.LineCount, lines);
        desk().desk().services.mnuHybrid_Click(fourHybrids ? 1 : 0);
        ASSERT_EQ(desk().state.layout.FourHybridMode, fourHybrids);
    }
};

TEST_F(LineNamesTest, theDialogEditsTheNamesOfTheShowsLinesPerHybridColumn) {
    // Save and Exit stay 1417 twips apart in each layout (2432.5 less 1015.5, 4440 less 3023).
    // Each case has its own show, so names saved in one can't turn up in the next.
    const struct {
        const char* show;
        int lines;
        bool fourHybrids;
        double width, height, saveLeft, exitLeft, buttonsTop;
    } cases[] = {
        {"Morning Talk", 12, false, 4415, 5820, 1015.5, 2432.5, 4820},
        {"Phone In", 12, true, 8460, 5820, 3023, 4440, 4820},
        // The design's 9840 would leave the buttons under the frame: the
        // client area ends 120 twips under them.
        {"Late Night", 24, false, 4415, 10110, 1015.5, 2432.5, 9240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        const QString show = QString::fromLatin1(c.show);
        const int columns = c.fourHybrids ? 4 : 2;
        joinShow(show, c.lines, c.fourHybrids);
        desk().mnuLineNames.choose();
        // Marks all four columns, also those the layout doesn't show, so that a save reaching too
        // far would be seen in the captions.
        for (int column = 0; column < 4; ++column)
            labels(column)[0].setCaption(QStringLiteral("before"));
        // Stored after the labels were filled, so the box can show this name only if the dialog
        // reads the store when it opens.
        storeName(show, 0, 1, QStringLiteral("Stored"));

        desk().mnuEditLineNames.choose();
        ASSERT_TRUE(dialog().isVisible());
        EXPECT_EQ(dialog().caption(), QStringLiteral("Callwright 3.5"));
        // The window takes whole pixels of 15 twips.
        EXPECT_NEAR(dialog().width(), c.width, 15);
        EXPECT_NEAR(dialog().height(), c.height, 15);
        EXPECT_DOUBLE_EQ(dialog().cmdSave.left(), c.saveLeft);
        EXPECT_DOUBLE_EQ(dialog().cmdExit.left(), c.exitLeft);
        EXPECT_DOUBLE_EQ(dialog().cmdSave.top(), c.buttonsTop);
        EXPECT_EQ(dialog().Label4.isVisible(), c.fourHybrids);
        EXPECT_EQ(dialog().Label1[c.lines - 1].caption(), QStringLiteral("Line %1").arg(c.lines));
        EXPECT_TRUE(dialog().Label1[c.lines - 1].isVisible());
        // The check looks at the first label past the show's lines, which the 24-line case doesn't
        // have.
        if (c.lines < 24) {
            EXPECT_FALSE(dialog().Label1[c.lines].isVisible());
        }
        EXPECT_EQ(boxes(0)[1].text(), QStringLiteral("Stored"));
        for (int column = 0; column < 4; ++column) {
            const bool shown = column < columns;
            EXPECT_EQ(boxes(column)[0].isVisible(), shown) << column;
            // The blanks round the name are deliberate: they must reach both the store and the
            // caption untrimmed.
            if (shown)
                boxes(column)[0].setText(QStringLiteral(" Caller %1 ").arg(column + 1));
        }
        // The last line of the second column, where a save that stops a line or a column early
        // would be noticed.
        boxes(1)[c.lines - 1].setText(QStringLiteral("Last"));
        dialog().cmdSave.setValue(true);

        EXPECT_FALSE(dialog().isLoaded());
        for (int column = 0; column < 4; ++column) {
            const bool shown = column < columns;
            SCOPED_TRACE(column);
            // With two hybrids, columns 2 and 3 must have nothing stored and must still carry the
            // "before" caption.
            EXPECT_EQ(storedName(show, column, 0),
                      shown ? QStringLiteral(" Caller %1 ").arg(column + 1)
                            : QStringLiteral("<missing>"));
            EXPECT_EQ(labels(column)[0].caption(),
                      shown ? QStringLiteral(" Caller %1 ").arg(column + 1)
                            : QStringLiteral("before"));
        }
        EXPECT_EQ(storedName(show, 1, c.lines - 1), QStringLiteral("Last"));
        EXPECT_EQ(labels(1)[c.lines - 1].caption(), QStringLiteral("Last"));
        // An empty box stores an empty name.
        EXPECT_EQ(storedName(show, 0, 2), QString());
        // Index 12 is the thirteenth line: outside a twelve-line show, so nothing may be stored
        // for it, but a real line in the 24-line one.
        if (c.lines == 12) {
            EXPECT_EQ(storedName(show, 0, 12), QStringLiteral("<missing>"));
        }
    }
}

TEST_F(LineNamesTest, namesBelongToTheirShowAndNumbersComeBackWithLineNumbers) {
    storeName(QStringLiteral("Morning Talk"), 0, 3, QStringLiteral("Traffic"));
    storeName(QStringLiteral("Morning Talk"), 1, 3, QStringLiteral("Weather"));
    joinShow(QStringLiteral("Morning Talk"), 12, false);
    // Stored names alone change nothing: until Line Names is chosen, index 3 shows its number, 4.
    EXPECT_EQ(desk().LineNum_1[3].caption(), QStringLiteral("4"));

    desk().mnuLineNames.choose();
    EXPECT_TRUE(desk().mnuLineNames.isChecked());
    EXPECT_FALSE(desk().mnuLineNumbers.isChecked());
    EXPECT_EQ(desk().LineNum_1[3].caption(), QStringLiteral("Traffic"));
    EXPECT_EQ(desk().LineNum_2[3].caption(), QStringLiteral("Weather"));
    // A line without a name keeps its number.
    EXPECT_EQ(desk().LineNum_1[4].caption(), QStringLiteral("5"));

    // Another show without names: every label of its lines shows its number.
    joinShow(QStringLiteral("Evening"), 24, false);
    desk().mnuLineNames.choose();
    for (const int line : {3, 23}) {
        EXPECT_EQ(desk().LineNum_1[line].caption(), QString::number(line + 1)) << line;
        EXPECT_EQ(desk().LineNum_2[line].caption(), QString::number(line + 1)) << line;
    }

    desk().mnuLineNumbers.choose();
    EXPECT_TRUE(desk().mnuLineNumbers.isChecked());
    EXPECT_FALSE(desk().mnuLineNames.isChecked());
    EXPECT_EQ(desk().LineNum_1[0].caption(), QStringLiteral("1"));
    EXPECT_EQ(desk().LineNum_2[23].caption(), QStringLiteral("24"));
}

// Line Names on while a show of 24 lines comes in: every button, the twelve
// the layout adds too, shows its line's name, or its number where the line
// has none (a missing name, or one emptied in the dialog).
TEST_F(LineNamesTest, everyButtonOfA24LineShowShowsItsLinesNameOrNumber) {
    const QString show = QStringLiteral("Late Night");
    const struct {
        int column;
        int line;
        // Two names lie within the first twelve lines and two among the lines the larger layout
        // adds. The empty one and the one made of blanks must both give way to the number.
        const char* name;
    } named[] = {{0, 10, "Traffic"}, {1, 11, "Weather"}, {0, 15, "Sports"},
                 {1, 23, "Last Call"}, {0, 12, ""}, {1, 2, "  "}};
    for (const auto& n : named)
        storeName(show, n.column, n.line, QString::fromLatin1(n.name));
    // Names are switched on under a smaller show first, so the second join has to label both the
    // existing buttons and the new ones by itself.
    joinShow(QStringLiteral("Morning Talk"), 12, false);
    desk().mnuLineNames.choose();

    joinShow(show, 24, false);
    for (int column = 0; column < 2; ++column) {
        for (int line = 0; line < 24; ++line) {
            QString expected = QString::number(line + 1);
            for (const auto& n : named) {
                if (n.column == column && n.line == line && !QString::fromLatin1(n.name).trimmed().isEmpty())
                    expected = QString::fromLatin1(n.name);
            }
            ASSERT_TRUE(labels(column).exists(line)) << line;
            EXPECT_EQ(labels(column)[line].caption(), expected)
                << "column " << column << ", line " << line;
        }
    }
}

TEST_F(LineNamesTest, savingUnderLineNumbersStoresTheNamesAndKeepsTheNumbersAndExitStoresNothing) {
    joinShow(QStringLiteral("Morning Talk"), 12, false);
    desk().mnuLineNumbers.choose();

    desk().mnuEditLineNames.choose();
    dialog().txtHyb1[0].setText(QStringLiteral("Sports Desk"));
    dialog().cmdExit.setValue(true);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(storedName(QStringLiteral("Morning Talk"), 0, 0), QStringLiteral("<missing>"));

    desk().mnuEditLineNames.choose();
    // The box is empty again on reopening, so the text given up with Exit was not kept in the
    // dialog either.
    EXPECT_EQ(dialog().txtHyb1[0].text(), QString());
    dialog().txtHyb1[0].setText(QStringLiteral("Sports Desk"));
    dialog().cmdSave.setValue(true);
    EXPECT_EQ(storedName(QStringLiteral("Morning Talk"), 0, 0), QStringLiteral("Sports Desk"));
    // The name is in the store now, but the caption remains a number as long as Line Numbers is
    // chosen.
    EXPECT_EQ(desk().LineNum_1[0].caption(), QStringLiteral("1"));
}

TEST_F(LineNamesTest, theAttachRestoresTheLabelingAndTheEndOfARunStoresIt) {
    storeName(QStringLiteral("Morning Talk"), 0, 0, QStringLiteral("Hotline"));
    startServer();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Talent);
    // 7 shows that the labelling is switched on by a value other than 1 as well.
    storeNumber(QStringLiteral("Line Name Enable"), 7);
    // Applies the stored settings again, now that the value above is in the store.
    RegSetInit(desk().desk());
    EXPECT_TRUE(desk().mnuLineNames.isChecked());
    EXPECT_EQ(desk().LineNum_1[0].caption(), QStringLiteral("Hotline"));

    desk().mnuLineNumbers.choose();
    // The answer has to be waiting before closeDesk, which asks the question.
    dialogs().answerMessageBox(forms::MsgBoxResult::Yes);
    closeDesk();
    // The 7 from above is overwritten: the run ended on line numbers, stored as 0.
    EXPECT_EQ(storedNumber(QStringLiteral("Line Name Enable")), 0);
}

} // namespace

namespace {

// A name longer than a number lies on its button's face, in 12 and 24 lines,
// on two and four hybrids: a word shows whole, smaller where it must; two
// words show whole on two lines, or cut with an ellipsis on the small buttons
// of 24 lines, never by the button's edge.
TEST_F(LineNamesTest, aLongNameShowsWholeOnItsButtonAtEveryLayout) {
    // One long word, which can't be broken over two lines, and two names with a space, which can.
    const QString names[] = {QString::fromUtf8("Producci\u00F3n"), QStringLiteral("Studio Guest"),
                             QStringLiteral("Call Back")};
    const struct {
        int lines;
        bool fourHybrids;
    } layouts[] = {{12, false}, {12, true}, {24, false}};
    desk().show();
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.lines);
        for (int column = 0; column < 4; ++column) {
            for (int line = 0; line < 3; ++line)
                storeName(QStringLiteral("Morning Talk"), column, line, names[line]);
        }
        joinShow(QStringLiteral("Morning Talk"), layout.lines, layout.fourHybrids);
        desk().mnuLineNames.choose();
        // Lays the controls out again with the names in place, so that the positions measured
        // below belong to names and not to numbers.
        desk().PositionControls();
        forms::ControlArray<forms::Image>* buttons[] = {&desk().LineButtonCol1, &desk().LineButtonCol2,
                                                        &desk().LineButtonCol3, &desk().LineButtonCol4};
        for (int column = 0; column < (layout.fourHybrids ? 4 : 2); ++column) {
            for (int line = 0; line < 3; ++line) {
                const forms::Label& label = labels(column)[line];
                const forms::Image& button = (*buttons[column])[line];
                ASSERT_EQ(label.caption(), names[line]);
                // The label's whole rectangle must lie within its button, edges included, so the
                // text can't be cut by the button's edge.
                EXPECT_GE(label.left(), button.left());
                EXPECT_LE(label.left() + label.width(), button.left() + button.width());
                EXPECT_GE(label.top(), button.top());
                EXPECT_LE(label.top() + label.height(), button.top() + button.height());
                const QWidget& shown = *label.widget();
                // Repeats the fitting with the font and the inner size of the label on the screen,
                // which shows what text and type size that room allows.
                const forms::FittedText fitted =
                    forms::fitText(names[line], shown.font(), shown.contentsRect().size());
                // An ellipsis is accepted only for a name with a space in the 24-line layout. The
                // single word must come out whole in each layout, if need be in smaller type.
                const bool oneWord = !names[line].contains(QLatin1Char(' '));
                if (oneWord || layout.lines == 12)
                    EXPECT_EQ(fitted.text, names[line]) << "column " << column << ", line " << line;
                else
                    EXPECT_TRUE(fitted.text == names[line] || fitted.text.endsWith(QChar(0x2026)));
                // Shrinking has a lower limit; a name must not be made to fit by going below it.
                EXPECT_GE(fitted.font.pointSizeF(), forms::SmallestFittedPoints);
            }
        }
    }
}

// Where a picture has something drawn that the blank picture lacks: the
// smallest rectangle round it, empty when nothing.
QRect inkIn(const QImage& drawn, const QImage& blank) {
    QRect ink;
    // Both pictures must have the same size, as the bounds are taken from the first one only.
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != blank.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Starting from a null rectangle, each differing pixel widens the result just enough to take
    // it in, so pictures without a difference give back an empty one.
    return ink;
}

// A name lies on its button's face, clear of the button's border, enabled
// and disabled with the link (Link to server is down!): grey on a grey
// button, a letter drawn over the border is lost ("roducci\u00F3").
TEST_F(LineNamesTest, aNameStaysClearOfItsButtonsBorderEnabledAndDisabled) {
    // The button pictures' border, rounded corners and all, in pixels.
    constexpr int Border = 3;
    const QString names[] = {QString::fromUtf8("Producci\u00F3n"), QStringLiteral("Studio Guest")};
    for (int line = 0; line < 2; ++line)
        storeName(QStringLiteral("Morning Talk"), 0, line, names[line]);
    joinShow(QStringLiteral("Morning Talk"), 12, false);
    desk().mnuLineNames.choose();
    desk().show();
    desk().PositionControls();
    // The window is grabbed and not the button: the name is drawn by a separate label, which a
    // picture of the button alone would not include.
    QWidget& window = *desk().window();
    for (const bool enabled : {true, false}) {
        for (int line = 0; line < 2; ++line) {
            SCOPED_TRACE(names[line].toStdString() + (enabled ? ", enabled" : ", disabled"));
            // As the link's state leaves them (the desk here has no link).
            forms::Label& label = labels(0)[line];
            label.setEnabled(enabled);
            // Label and button are switched together, so the name is compared on the face it is
            // really seen against in that state.
            desk().LineButtonCol1[line].setEnabled(enabled);
            const QWidget& button = *desk().LineButtonCol1[line].widget();
            // The button's rectangle in window coordinates, which is what grab expects.
            const QRect face(button.mapTo(&window, QPoint(0, 0)), button.size());
            const QImage named = window.grab(face).toImage();
            // With the caption emptied, the second picture shows the bare button in the same
            // state, so any difference between the two is the name itself.
            label.setCaption(QString());
            const QImage blank = window.grab(face).toImage();
            // Put back for the disabled pass, which takes its picture of the named button first.
            label.setCaption(names[line]);
            const QRect ink = inkIn(named, blank);
            // Without any ink there would be nothing to measure against the border, and a name
            // that isn't drawn at all must not pass.
            ASSERT_FALSE(ink.isEmpty()) << "the name is not drawn";
            // The border is taken off on each side: a face of 40 by 20 pixels leaves columns 3 to
            // 36 and rows 3 to 16 for the name.
            EXPECT_TRUE(QRect(QPoint(0, 0), face.size()).adjusted(Border, Border, -Border, -Border).contains(ink))
                << "ink " << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom()
                << " on a face of " << face.width() << "x" << face.height();
        }
    }
}

} // namespace
