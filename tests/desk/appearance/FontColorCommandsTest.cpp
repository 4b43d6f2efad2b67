// The font and colour commands: Options > "Fonts" > "Application Fonts" and
// "Line Button Fonts", Options > "Background Color", and the grid's "Line"
// menu "Background Color" and "Font". What each changes on the screen, what
// the end of the run stores, and that a cancelled dialog changes nothing.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/SessionReplies.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Color.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <functional>

namespace {

using desk_testing::AttachAs;
using forms::CommonDialog;
using forms::CommonDialogAction;
using forms::OleColor;
using forms::RGB;
using forms::StdFont;

const StdFont chosenFont{QStringLiteral("Courier New"), 14.25f, true, true, true, true};
constexpr OleColor chosenColor = RGB(0, 100, 0);
constexpr OleColor cream = RGB(255, 250, 230);
constexpr OleColor paleBlue = RGB(220, 230, 255);

// Two views of a line are checked side by side: rows() is what the grid shows at the moment,
// layout().LineStyles is what the line keeps as its own. They can differ, for instance while a row
// shows a status colour.
class FontColorCommandsTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }

    LayoutState& layout() { return desk().state.layout; }
    LineStyleProperties& rows() { return desk().lineStyles(); }

    // A twelve-line show, line 5 with a look of its own, line 0 the grid's.
    void showTwelveLines(bool fourHybrids = false) {
        SendShowInfo(desk().desk(), 0, 12, fourHybrids ? 4 : 2);
        // An ASSERT in a helper returns from the helper only, so the calling test runs on after a
        // failure here.
        ASSERT_EQ(desk().state.session.LineCount, 12);
        // Index 1 is the four-hybrid command and 0 the two-hybrid one. The mode is chosen
        // explicitly because the label tests depend on which columns are shown.
        desk().desk().services.mnuHybrid_Click(fourHybrids ? 1 : 0);
        ASSERT_EQ(layout().FourHybridMode, fourHybrids);
        giveLineFiveItsOwnLook();
    }

    // Sets the look twice, on the grid row and in the kept style, so that both views start out
    // equal and a later difference comes from the command under test.
    void giveLineFiveItsOwnLook() {
        rows().setLineFontName(5, QStringLiteral("Verdana"));
        rows().setLineFontSize(5, 8.25f);
        rows().setLineForeColor(5, RGB(128, 0, 0));
        rows().setLineBackColor(5, cream);
        LineStyle& five = layout().LineStyles[5];
        // The text colour comes before the background here, the same values as set on the row
        // above.
        five = LineStyle{QStringLiteral("Verdana"), 8.25f, false, false, RGB(128, 0, 0), cream};
    }

    // The font dialog's next answer; `seeded` checks what it was shown with.
    void answerFont(std::function<void(const CommonDialog&)> seeded = {}) {
        // Only queued here: the lambda runs later, inside choose(). It therefore holds its own
        // copy of the check, as the parameter is gone by then.
        dialogs().answerCommonDialog([seeded](CommonDialog& dialog, CommonDialogAction action) {
            EXPECT_EQ(action, CommonDialogAction::Font);
            EXPECT_EQ(dialog.flags(), 257);
            // The check has to run before the setters below, which overwrite the values the dialog
            // was opened with.
            if (seeded)
                seeded(dialog);
            dialog.setFontName(chosenFont.name);
            dialog.setFontSize(chosenFont.size);
            dialog.setFontBold(chosenFont.bold);
            dialog.setFontItalic(chosenFont.italic);
            dialog.setFontStrikethru(chosenFont.strikethrough);
            dialog.setFontUnderline(chosenFont.underline);
            dialog.setColor(chosenColor);
            // True confirms the dialog, so the command goes on to use the values set above. The
            // refused case goes through cancelCommonDialog.
            return true;
        });
    }

    void answerColor(OleColor color, OleColor expectedSeed) {
        dialogs().answerCommonDialog([=](CommonDialog& dialog, CommonDialogAction action) {
            EXPECT_EQ(action, CommonDialogAction::Color);
            EXPECT_EQ(dialog.color(), expectedSeed);
            dialog.setColor(color);
            return true;
        });
    }

    // Checks the grid row, including strikethrough and underline, which the style check below
    // leaves out.
    void expectRowHasChosenFont(int line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(rows().LineFontName(line), chosenFont.name);
        EXPECT_FLOAT_EQ(rows().LineFontSize(line), chosenFont.size);
        EXPECT_TRUE(rows().LineFontBold(line));
        EXPECT_TRUE(rows().LineFontItalic(line));
        EXPECT_TRUE(rows().LineFontStrikethru(line));
        EXPECT_TRUE(rows().LineFontUnderline(line));
        EXPECT_EQ(rows().LineForeColor(line), chosenColor);
    }

    // Checks the kept style of a line by face, size, bold, italic and text colour. Use it together
    // with the row check, since neither one shows that the other view was updated.
    void expectStyleHasChosenFont(int line) {
        SCOPED_TRACE(line);
        const LineStyle& style = layout().LineStyles[static_cast<std::size_t>(line)];
        EXPECT_EQ(style.FontName, chosenFont.name);
        EXPECT_FLOAT_EQ(style.FontSize, chosenFont.size);
        EXPECT_TRUE(style.FontBold);
        EXPECT_TRUE(style.FontItalic);
        EXPECT_EQ(style.ForeColor, chosenColor);
    }
};

TEST_F(FontColorCommandsTest, applicationFontsGoToEveryRowThePopupTheChatAndTheStyles) {
    showTwelveLines();
    const QString lineZeroFont = rows().LineFontName(0);
    answerFont([&](const CommonDialog& dialog) {
        EXPECT_EQ(dialog.fontName(), lineZeroFont);
        EXPECT_EQ(dialog.color(), rows().LineForeColor(0));
    });
    desk().mnuFont.choose();

    // The first line, the line with its own look and the last of the twelve.
    for (const int line : {0, 5, 11})
        expectRowHasChosenFont(line);
    for (const int line : {0, 5, 11})
        expectStyleHasChosenFont(line);
    // The line's own colour stays.
    EXPECT_EQ(layout().LineStyles[5].BackColor, cream);
    // The header's cells take the face and size; its styles follow the grid's own font.
    forms::FlexGrid& grid = desk().DataGrid;
    EXPECT_EQ(grid.cell(forms::CellProperty::FontName, 0, 2).toString(), chosenFont.name);
    EXPECT_FLOAT_EQ(grid.cell(forms::CellProperty::FontSize, 0, 2).toFloat(), chosenFont.size);
    EXPECT_EQ(grid.font(), chosenFont);
    EXPECT_EQ(grid.foreColor(), chosenColor);
    // The casts give the list one element type, so boxes of different classes can share a loop.
    for (const forms::Control* box : {static_cast<const forms::Control*>(&desk().PopUpText),
                                      static_cast<const forms::Control*>(&desk().MessageWindow),
                                      static_cast<const forms::Control*>(&desk().txtChatSend)}) {
        SCOPED_TRACE(box->name().toStdString());
        EXPECT_EQ(box->font(), chosenFont);
    }
    EXPECT_EQ(desk().PopUpText.foreColor(), chosenColor);
    EXPECT_EQ(desk().txtChatSend.foreColor(), chosenColor);
    // The message window's text colour is checked through selColor, not foreColor as for the other
    // two boxes.
    EXPECT_EQ(desk().MessageWindow.selColor(), chosenColor);
    const StyleKey& chat = layout().ChatStyle;
    EXPECT_EQ(chat.FontName, chosenFont.name);
    // The chat style keeps its size as text, so 14.25f must come out as "14.25"; the line styles
    // keep a number.
    EXPECT_EQ(chat.FontSize, QStringLiteral("14.25"));
    EXPECT_TRUE(chat.FontBold);
    EXPECT_EQ(chat.ForeColor, chosenColor);
}

TEST_F(FontColorCommandsTest, lineButtonFontsGoToTheLabelsOfTheHybridColumnsShown) {
    struct Case {
        bool fourHybrids;
        bool outerColumnsStyled;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.fourHybrids ? "four hybrids" : "two hybrids");
        loadDesk();
        showTwelveLines(c.fourHybrids);
        // Taken before the command, to show at the end that a font choice leaves a label's
        // background alone.
        const OleColor labelBack = desk().LineNum_3[4].backColor();
        answerFont([&](const CommonDialog& dialog) {
            EXPECT_EQ(dialog.fontName(), desk().LineNum_1[0].font().name);
        });
        desk().mnuFontLines.choose();
        for (forms::ControlArray<forms::Label>* labels :
             {&desk().LineNum_1, &desk().LineNum_2, &desk().LineNum_3, &desk().LineNum_4}) {
            // Columns one and two take the font in both cases, columns three and four only with
            // four hybrids.
            const bool styled =
                labels == &desk().LineNum_1 || labels == &desk().LineNum_2 || c.outerColumnsStyled;
            for (const int line : {0, 11}) {
                const forms::Label& label = (*labels)[line];
                SCOPED_TRACE(label.name().toStdString() + " " + std::to_string(line));
                // Comparing the result with the expected flag checks both directions: with two
                // hybrids, a LineNum_3 label that did take the chosen font fails the test.
                EXPECT_EQ(label.font() == chosenFont, styled);
                EXPECT_EQ(label.foreColor() == chosenColor, styled);
            }
        }
        EXPECT_EQ(desk().LineNum_3[4].backColor(), labelBack);
        closeDesk();
    }
}

TEST_F(FontColorCommandsTest, backgroundColorPaintsEveryRowAndOnlyAnotherColourBecomesTheLinesOwn) {
    struct Case {
        const char* what;
        bool sameAsLineZero;
    };
    for (const Case c : {Case{"another colour", false}, Case{"line 0's colour", true}}) {
        SCOPED_TRACE(c.what);
        loadDesk();
        showTwelveLines();
        const OleColor seed = rows().LineBackColor(0);
        const OleColor chatBack = desk().txtChatSend.backColor();
        const OleColor chosen = c.sameAsLineZero ? seed : paleBlue;
        answerColor(chosen, seed);
        desk().mnuBgrndColor.choose();
        for (const int line : {0, 5, 11})
            EXPECT_EQ(rows().LineBackColor(line), chosen) << line;
        const OleColor lineFiveOwn = c.sameAsLineZero ? cream : paleBlue;
        EXPECT_EQ(layout().LineStyles[5].BackColor, lineFiveOwn);
        const OleColor boxes = c.sameAsLineZero ? chatBack : paleBlue;
        EXPECT_EQ(desk().txtChatSend.backColor(), boxes);
        EXPECT_EQ(desk().MessageWindow.backColor(), boxes);
        EXPECT_EQ(desk().PopUpText.backColor() == paleBlue, !c.sameAsLineZero);
        EXPECT_EQ(layout().ChatStyle.BackColor == paleBlue, !c.sameAsLineZero);
        closeDesk();
    }
}

TEST_F(FontColorCommandsTest, theLineMenuChangesTheRightClickedLineOnly) {
    showTwelveLines();
    // Set directly in place of a right click; the line menu commands work on this line.
    desk().state.callerData.ContextLine = 5;
    answerColor(paleBlue, cream);
    desk().mnuBGRColor.choose();
    EXPECT_EQ(rows().LineBackColor(5), paleBlue);
    EXPECT_EQ(layout().LineStyles[5].BackColor, paleBlue);
    EXPECT_NE(rows().LineBackColor(4), paleBlue);

    answerFont([](const CommonDialog& dialog) {
        EXPECT_EQ(dialog.fontName(), QStringLiteral("Verdana"));
        EXPECT_FLOAT_EQ(dialog.fontSize(), 8.25f);
        EXPECT_EQ(dialog.color(), RGB(128, 0, 0));
    });
    desk().mnuFontColor.choose();
    expectRowHasChosenFont(5);
    expectStyleHasChosenFont(5);
    EXPECT_NE(rows().LineFontName(4), chosenFont.name);
    EXPECT_NE(layout().LineStyles[4].FontName, chosenFont.name);
}

TEST_F(FontColorCommandsTest, aCancelledFontOrColourDialogChangesNothing) {
    // Pointers to members let one loop run each command on the same desk.
    const struct {
        const char* what;
        forms::Menu ScoraWindow::*menu;
    } commands[] = {
        {"Application Fonts", &ScoraWindow::mnuFont},
        {"Line Button Fonts", &ScoraWindow::mnuFontLines},
        {"Background Color", &ScoraWindow::mnuBgrndColor},
        {"Line > Background Color", &ScoraWindow::mnuBGRColor},
        {"Line > Font", &ScoraWindow::mnuFontColor},
    };
    showTwelveLines();
    desk().state.callerData.ContextLine = 5;
    // Line 5's row shows a status colour for now, and an underline of its own.
    rows().setLineBackColor(5, RGB(255, 0, 0));
    rows().setLineFontUnderline(5, true);
    desk().LineNum_1[3].setFontName(QStringLiteral("Tahoma"));
    // A copy, not a reference, so it keeps the state from before the commands.
    const LayoutState before = layout();
    const QString chatFont = desk().txtChatSend.font().name;
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        // One refusal is queued for each command, just before the command that uses it up.
        dialogs().cancelCommonDialog();
        (desk().*command.menu).choose();
        EXPECT_EQ(rows().LineFontName(5), QStringLiteral("Verdana"));
        EXPECT_EQ(rows().LineForeColor(5), RGB(128, 0, 0));
        // The row is red while its style is still cream, so a cancelled command that repainted the
        // rows from their styles would show up here.
        EXPECT_EQ(rows().LineBackColor(5), RGB(255, 0, 0));
        EXPECT_TRUE(rows().LineFontUnderline(5));
        EXPECT_FALSE(rows().LineFontUnderline(4));
        EXPECT_EQ(desk().LineNum_1[3].font().name, QStringLiteral("Tahoma"));
        EXPECT_EQ(desk().txtChatSend.font().name, chatFont);
        for (int line = 0; line < 12; ++line) {
            const LineStyle& was = before.LineStyles[static_cast<std::size_t>(line)];
            const LineStyle& is = layout().LineStyles[static_cast<std::size_t>(line)];
            EXPECT_EQ(is.FontName, was.FontName) << line;
            EXPECT_EQ(is.ForeColor, was.ForeColor) << line;
            EXPECT_EQ(is.BackColor, was.BackColor) << line;
        }
        EXPECT_EQ(layout().ChatStyle.FontName, before.ChatStyle.FontName);
        EXPECT_EQ(layout().ChatStyle.BackColor, before.ChatStyle.BackColor);
    }
    // Proves that the commands did open their dialogs. Without it, a command that did nothing at
    // all would pass.
    EXPECT_TRUE(dialogs().isFullyUsed());
}

TEST_F(FontColorCommandsTest, theEndOfARunStoresWhatTheCommandsChoseAndNothingOfACancel) {
    // SetUp has already loaded a desk; it is closed so that the server is running before the next
    // one starts.
    closeDesk();
    startServer();
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Talent);
    ASSERT_EQ(desk().state.session.LineCount, 12);
    giveLineFiveItsOwnLook();
    desk().state.callerData.ContextLine = 2;
    answerFont();
    desk().mnuFontColor.choose();
    answerColor(paleBlue, rows().LineBackColor(0));
    desk().mnuBgrndColor.choose();
    // These three are refused after the confirmed commands, so the store must hold the earlier
    // choices and nothing from here.
    for (forms::Menu* cancelled : {&desk().mnuFont, &desk().mnuBGRColor, &desk().mnuFontLines}) {
        dialogs().cancelCommonDialog();
        cancelled->choose();
    }
    // Queued before closeDesk, as the question comes up while the desk closes.
    dialogs().answerMessageBox(forms::MsgBoxResult::No);
    closeDesk();

    const auto text = [](int line, const char* name) {
        return RegGetString(HKEY_CURRENT_USER,
                            SettingsStore + QStringLiteral("Color\\Line%1").arg(line),
                            QString::fromLatin1(name), {});
    };
    const auto number = [](const QString& key, const char* name) {
        // A missing value reads as -7, which can't be mistaken for a stored true, kept as -1.
        return RegGetDword(HKEY_CURRENT_USER, SettingsStore + key, QString::fromLatin1(name), -7);
    };
    EXPECT_EQ(text(2, "FontName"), chosenFont.name);
    EXPECT_EQ(text(2, "FontSize"), QStringLiteral("14.25"));
    EXPECT_EQ(number(QStringLiteral("Color\\Line2"), "FontBold"), -1);
    EXPECT_EQ(number(QStringLiteral("Color\\Line2"), "FontColor"), chosenColor);
    EXPECT_EQ(text(5, "FontName"), QStringLiteral("Verdana"));
    EXPECT_EQ(number(QStringLiteral("Color\\Line5"), "FontColor"), RGB(128, 0, 0));
    for (const int line : {0, 5, 11})
        EXPECT_EQ(number(QStringLiteral("Color\\Line%1").arg(line), "BackColor"), paleBlue) << line;
    EXPECT_EQ(number(QStringLiteral("Color\\Chat"), "BackColor"), paleBlue);
    EXPECT_NE(RegGetString(HKEY_CURRENT_USER, SettingsStore + QStringLiteral("Color\\Chat"),
                           QStringLiteral("FontName"), {}),
              chosenFont.name);
}

} // namespace
