// The stored look of the grid's rows, the line-number labels and the chat
// boxes: read at start-up and for a 24-line show, written at the end of a run
// that joined a show.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/SessionReplies.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Color.h"
#include "platform/forms/MsgBox.h"

#include <QLocale>

#include <optional>

namespace {

using desk_testing::AttachAs;
using forms::RGB;

// Fills the registry with styles, loads a desk and compares three places: the styles kept in the
// layout state, the fonts and colours on the controls, and what is stored after the desk closes.
// The styles are read when the desk loads, so a test has to store them before loadDesk(); a
// 24-line show makes the desk look at them again. Whether the last line of the show has a stored
// style decides if the lines take the stored set or the defaults. For that reason tests about the
// label or chat styles fill the lines as well.
constexpr forms::OleColor White = RGB(255, 255, 255);
constexpr forms::OleColor Black = RGB(0, 0, 0);
// A system-colour reference: the top bit set.
constexpr forms::OleColor WindowTextReference = static_cast<forms::OleColor>(0x80000008u);

QString key(const QString& part) {
    // SettingsStore is joined with no separator of its own, so it has to end in one.
    return SettingsStore + QStringLiteral("Color\\") + part;
}

QString lineKey(int line) {
    // Lines count from 0: a 12-line show uses Line0 to Line11, a 24-line show goes on to Line23.
    return key(QStringLiteral("Line%1").arg(line));
}

// A style key's values as a user's registry may hold them: each one only when given.
struct Stored {
    // The size is text in the registry, not a number, so it can hold either decimal sign or no
    // number at all.
    std::optional<QString> name, size;
    // The two flags are numbers, with -1 for true as the desk writes it, although a stored 1 is
    // read as true as well.
    std::optional<std::int32_t> bold, italic, fore, back;
};

// Writes only the values that are given and deletes nothing: a value left out keeps whatever an
// earlier store() put under the same key.
void store(const QString& subkey, const Stored& s) {
    const auto text = [&](const char* name, const std::optional<QString>& value) {
        if (value)
            RegSaveString(HKEY_CURRENT_USER, subkey, QString::fromLatin1(name), *value);
    };
    const auto number = [&](const char* name, const std::optional<std::int32_t>& value) {
        if (value)
            RegSaveDword(HKEY_CURRENT_USER, subkey, QString::fromLatin1(name), *value);
    };
    text("FontName", s.name);
    text("FontSize", s.size);
    number("FontBold", s.bold);
    number("FontItalic", s.italic);
    number("FontColor", s.fore);
    number("BackColor", s.back);
}

QString textIn(const QString& subkey, const char* name) {
    // The fallback is a text that no test stores, so a value that was never written stands out
    // from one that was.
    return RegGetString(HKEY_CURRENT_USER, subkey, QString::fromLatin1(name),
                        QStringLiteral("<missing>"));
}

std::int32_t numberIn(const QString& subkey, const char* name) {
    // The same idea for numbers: the fallback is neither a flag of 0 or -1 nor one of the colours
    // used here.
    return RegGetDword(HKEY_CURRENT_USER, subkey, QString::fromLatin1(name), -123456789);
}

// A complete style that differs from the defaults in font, size and both colours, so it shows at
// once whether a stored style or a default was taken.
const Stored arialOnCream{QStringLiteral("Arial"), QStringLiteral("12"), 0, 0,
                          RGB(0, 0, 128),          RGB(255, 250, 230)};

class DisplayStylesTest : public desk_testing::DeskTest {
protected:
    LayoutState& layout() { return desk().state.layout; }
    LineStyleProperties& rows() { return desk().lineStyles(); }
    // Every line from first to last with the same style.
    static void storeLines(int first, int last, const Stored& style) {
        // Both ends are included: 0 and 11 cover a 12-line show, 12 and 23 the rest of a 24-line
        // one.
        for (int line = first; line <= last; ++line)
            store(lineKey(line), style);
    }
};

TEST_F(DisplayStylesTest, withNothingStoredTheLinesTakeDefaultsAndNothingChangesOnScreen) {
    loadDesk();
    for (int line = 0; line < 12; ++line) {
        const LineStyle& style = layout().LineStyles[static_cast<std::size_t>(line)];
        // These defaults are found in the layout state only; the grid keeps its designed font, as
        // the size of 9.75 against 10 shows at the end of the test.
        EXPECT_EQ(style.FontName, QStringLiteral("Times New Roman")) << line;
        EXPECT_FLOAT_EQ(style.FontSize, 10) << line;
        EXPECT_EQ(style.ForeColor, Black) << line;
        EXPECT_EQ(style.BackColor, White) << line;
    }
    // The start fills the styles of twelve lines and leaves the entry after them untouched.
    EXPECT_TRUE(layout().LineStyles[12].FontName.isEmpty());
    EXPECT_TRUE(layout().ChatStyle.FontName.isEmpty());
    EXPECT_EQ(layout().ChatStyle.BackColor, White);
    // The grid's own font from the window's design.
    EXPECT_EQ(rows().LineFontName(0), QStringLiteral("Times New Roman"));
    EXPECT_FLOAT_EQ(rows().LineFontSize(11), 9.75f);
}

TEST_F(DisplayStylesTest, eachLineTakesItsStoredStyleWithBlackOnWhiteWhereTheColoursClash) {
    struct Case {
        const char* what;
        Stored stored;
        LineStyle expected;
    };
    // Each case goes to the line of its own index. A missing colour, or a system-colour reference
    // as text colour, replaces the pair and not just one half: in the third case the stored dark
    // blue background becomes white too. The last case shows that any such colour rule leaves a
    // plain pair like blue on white alone.
    const Case cases[] = {
        {"as stored",
         {QStringLiteral("Courier New"), QStringLiteral("11.25"), 0, -1, RGB(200, 0, 0),
          RGB(255, 255, 0)},
         {QStringLiteral("Courier New"), 11.25f, false, true, RGB(200, 0, 0), RGB(255, 255, 0)}},
        {"font only",
         {QStringLiteral("Arial"), QStringLiteral("9"), {}, {}, {}, {}},
         {QStringLiteral("Arial"), 9, false, false, Black, White}},
        {"system text colour",
         {QStringLiteral("Arial"), QStringLiteral("9"), 0, 0, WindowTextReference, RGB(0, 0, 128)},
         {QStringLiteral("Arial"), 9, false, false, Black, White}},
        {"bold stored as 1",
         {QStringLiteral("Arial"), QStringLiteral("9"), 1, 0, RGB(0, 0, 255), White},
         {QStringLiteral("Arial"), 9, true, false, RGB(0, 0, 255), White}},
    };
    for (int line = 0; line < 4; ++line)
        store(lineKey(line), cases[line].stored);
    // Values of another type read as missing.
    RegSaveDword(HKEY_CURRENT_USER, lineKey(4), QStringLiteral("FontName"), 7);
    // The mismatch is made both ways, a number where text belongs and text where a number belongs.
    RegSaveString(HKEY_CURRENT_USER, lineKey(4), QStringLiteral("FontBold"), QStringLiteral("1"));
    // Gives the last of the twelve lines a stored style; without one the lines would take the
    // defaults and the cases above would not be read. It also puts good lines after the damaged
    // one.
    storeLines(5, 11, arialOnCream);
    loadDesk();

    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(cases[line].what);
        const LineStyle& want = cases[line].expected;
        const LineStyle& got = layout().LineStyles[static_cast<std::size_t>(line)];
        EXPECT_EQ(got.FontName, want.FontName);
        EXPECT_FLOAT_EQ(got.FontSize, want.FontSize);
        EXPECT_EQ(got.FontBold, want.FontBold);
        EXPECT_EQ(got.FontItalic, want.FontItalic);
        EXPECT_EQ(got.ForeColor, want.ForeColor);
        EXPECT_EQ(got.BackColor, want.BackColor);
        EXPECT_EQ(rows().LineFontName(line), want.FontName);
        EXPECT_FLOAT_EQ(rows().LineFontSize(line), want.FontSize);
        EXPECT_EQ(rows().LineFontBold(line), want.FontBold);
        EXPECT_EQ(rows().LineFontItalic(line), want.FontItalic);
        // The rows' back colours give way to the disconnected look at once;
        // the line's own colour is what they return to.
        EXPECT_EQ(rows().LineForeColor(line), want.ForeColor);
    }
    // The name stays empty here instead of becoming Times New Roman: the defaults stand in for a
    // whole unstored set, not for a gap in a stored one.
    EXPECT_TRUE(layout().LineStyles[4].FontName.isEmpty());
    EXPECT_FALSE(layout().LineStyles[4].FontBold);
    EXPECT_EQ(rows().LineFontName(7), QStringLiteral("Arial"));
    // Line 0's font is the grid's own.
    EXPECT_EQ(desk().DataGrid.font().name, QStringLiteral("Courier New"));
    EXPECT_EQ(desk().DataGrid.foreColor(), RGB(200, 0, 0));
}

TEST_F(DisplayStylesTest, theLineButtonStyleGoesOnEveryNumberLabelAsStored) {
    storeLines(0, 11, arialOnCream);
    // The text colour is a system-colour reference. A grid row would turn to black on white for
    // it, but the labels take it unchanged.
    store(key(QStringLiteral("Line Button")), {QStringLiteral("Verdana"), QStringLiteral("8.25"),
                                               -1, 0, WindowTextReference, RGB(1, 2, 3)});
    loadDesk();
    for (forms::ControlArray<forms::Label>* labels :
         {&desk().LineNum_1, &desk().LineNum_2, &desk().LineNum_3, &desk().LineNum_4}) {
        // The first and the last label of each column stand for the whole array.
        for (const int line : {0, 11}) {
            const forms::Label& label = (*labels)[line];
            SCOPED_TRACE(label.name().toStdString() + " " + std::to_string(line));
            EXPECT_EQ(label.font().name, QStringLiteral("Verdana"));
            EXPECT_FLOAT_EQ(label.font().size, 8.25f);
            EXPECT_TRUE(label.font().bold);
            EXPECT_EQ(label.foreColor(), WindowTextReference);
            EXPECT_EQ(label.backColor(), RGB(1, 2, 3));
        }
    }
}

TEST_F(DisplayStylesTest, theChatStyleIsAlwaysReadButOnlyANamedFontChangesTheChatBoxes) {
    storeLines(0, 11, arialOnCream);
    // Differs from the style below in its name and its bold flag; size and colours are equal, so
    // what changes on the chat boxes in the second run can be put down to the named font.
    const Stored unnamed{QString(), QStringLiteral("14"), 0, 0, RGB(0, 128, 0), RGB(240, 240, 255)};
    const Stored named{QStringLiteral("Courier New"),
                       QStringLiteral("14"),
                       -1,
                       0,
                       RGB(0, 128, 0),
                       RGB(240, 240, 255)};

    store(key(QStringLiteral("Chat")), unnamed);
    loadDesk();
    EXPECT_EQ(layout().ChatStyle.ForeColor, RGB(0, 128, 0));
    EXPECT_EQ(layout().ChatStyle.BackColor, RGB(240, 240, 255));
    // The chat style keeps its size as the stored text, unlike the line styles, which hold a
    // number.
    EXPECT_EQ(layout().ChatStyle.FontSize, QStringLiteral("14"));
    const forms::StdFont historyFont = desk().MessageWindow.font();
    const forms::OleColor entryBack = desk().txtChatSend.backColor();
    // These two checks compare the boxes with the stored values: the style has reached the layout
    // state but not the screen.
    EXPECT_NE(historyFont.size, 14);
    EXPECT_NE(entryBack, RGB(240, 240, 255));
    closeDesk();

    // The desk was closed first, because the chat style is read when a desk loads. This call
    // overwrites the values of the first run under the same key.
    store(key(QStringLiteral("Chat")), named);
    loadDesk();
    for (const forms::Control* box : {static_cast<const forms::Control*>(&desk().MessageWindow),
                                      static_cast<const forms::Control*>(&desk().txtChatSend)}) {
        SCOPED_TRACE(box->name().toStdString());
        EXPECT_EQ(box->font().name, QStringLiteral("Courier New"));
        EXPECT_FLOAT_EQ(box->font().size, 14);
        EXPECT_TRUE(box->font().bold);
    }
    // The chat lines carry their own colour; only the entry box takes the text colour.
    EXPECT_NE(desk().MessageWindow.foreColor(), RGB(0, 128, 0));
    EXPECT_EQ(desk().txtChatSend.foreColor(), RGB(0, 128, 0));
}

TEST_F(DisplayStylesTest, stylesStoredWithoutAChatStyleLeaveTheChatBlackOnWhite) {
    storeLines(0, 11, arialOnCream);
    loadDesk();
    // An empty name is what keeps the chat boxes' own font, so a missing chat style does not
    // borrow the look of the lines.
    EXPECT_TRUE(layout().ChatStyle.FontName.isEmpty());
    EXPECT_EQ(layout().ChatStyle.BackColor, White);
    EXPECT_EQ(layout().ChatStyle.ForeColor, Black);
}

TEST_F(DisplayStylesTest, aStoredSizeIsReadInEitherNumberFormatAndKeptWithinTheFontDialogsRange) {
    struct Case {
        const char* stored;
        float size;
    };
    // Text without a number, such as abc, gives the default of 10. Numbers are held between 1 and
    // 512, so 0 and -3 become 1 and 99999 becomes 512.
    const Case cases[] = {
        {"9,75", 9.75f}, {"9.75", 9.75f}, {"", 10},  {"abc", 10},
        {"0", 1},        {"99999", 512},  {"-3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const Stored style{
            QStringLiteral("Arial"), QString::fromLatin1(c.stored), 0, 0, RGB(0, 0, 255), White};
        // One style goes under every kind of key, so a single load tests the size on the rows, the
        // number labels and the chat boxes.
        storeLines(0, 11, style);
        store(key(QStringLiteral("Line Button")), style);
        store(key(QStringLiteral("Chat")), style);
        loadDesk();
        // A bad size must not keep the desk from starting, and every check after this one reads
        // the loaded desk.
        ASSERT_TRUE(desk().isLoaded());
        EXPECT_FLOAT_EQ(layout().LineStyles[11].FontSize, c.size);
        EXPECT_FLOAT_EQ(rows().LineFontSize(11), c.size);
        EXPECT_FLOAT_EQ(desk().DataGrid.font().size, c.size);
        EXPECT_FLOAT_EQ(desk().LineNum_2[3].font().size, c.size);
        EXPECT_FLOAT_EQ(desk().MessageWindow.font().size, c.size);
        EXPECT_FLOAT_EQ(desk().txtChatSend.font().size, c.size);
        // The next size is read only by a desk that loads afresh.
        closeDesk();
    }
}

TEST_F(DisplayStylesTest, onlyARunThatJoinedAShowSavesTheStylesOfItsLines) {
    // An earlier 24-line show left lines 12 to 23.
    storeLines(0, 23, arialOnCream);
    store(key(QStringLiteral("Chat")),
          {QStringLiteral("Verdana"), QStringLiteral("9,75"), 0, -1, RGB(9, 9, 9), White});
    startServer();
    loadDesk();
    // A change in a run that never joins a show. The store still holds 12 after the close, and no
    // key for the number labels has been written.
    rows().setLineFontSize(0, 20);
    closeDesk();
    EXPECT_EQ(textIn(lineKey(0), "FontSize"), QStringLiteral("12"));
    EXPECT_EQ(textIn(key(QStringLiteral("Line Button")), "FontName"), QStringLiteral("<missing>"));

    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Talent);
    ASSERT_EQ(desk().state.session.LineCount, 12);
    rows().setLineFontName(2, QStringLiteral("Courier New"));
    rows().setLineFontSize(2, 11.25f);
    // Set in the row and not in the store, to be found there as -1 after the close.
    rows().setLineFontBold(2, true);
    // A status colour on the row for now.
    rows().setLineBackColor(3, RGB(255, 0, 0));
    // The style of the number labels is taken from the first label of the first column, so
    // changing this one is enough.
    forms::Label& firstLabel = desk().LineNum_1[0];
    firstLabel.setFontName(QStringLiteral("Tahoma"));
    firstLabel.setFontSize(8.25f);
    firstLabel.setForeColor(RGB(0, 64, 0));

    // A user whose numbers have a decimal comma.
    const QLocale userLocale;
    // The default locale has to change before closeDesk(), which turns the sizes into text. It is
    // put back straight after, so that later code does not run with the German format.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // No to the question at the close does not hold back the styles: the checks below find them
    // stored all the same.
    dialogs().answerMessageBox(forms::MsgBoxResult::No);
    closeDesk();
    QLocale::setDefault(userLocale);

    const QString line2 = lineKey(2);
    EXPECT_EQ(textIn(line2, "FontName"), QStringLiteral("Courier New"));
    // Written with a point although the locale uses a comma, so the text does not depend on the
    // user's settings.
    EXPECT_EQ(textIn(line2, "FontSize"), QStringLiteral("11.25"));
    EXPECT_EQ(numberIn(line2, "FontBold"), -1);
    EXPECT_EQ(numberIn(line2, "FontItalic"), 0);
    EXPECT_EQ(numberIn(line2, "FontColor"), RGB(0, 0, 128));
    // This run read 12 at its start and wrote 12 again; the 20 of the first run was lost with that
    // run.
    EXPECT_EQ(textIn(lineKey(0), "FontSize"), QStringLiteral("12"));
    // The row was red when the desk closed, but the line's own cream is stored, so a passing
    // status colour does not become the style.
    EXPECT_EQ(numberIn(lineKey(3), "BackColor"), RGB(255, 250, 230));
    // What the earlier show stored beyond this show's lines stays.
    EXPECT_EQ(textIn(lineKey(12), "FontSize"), QStringLiteral("12"));
    EXPECT_EQ(textIn(lineKey(23), "FontName"), QStringLiteral("Arial"));

    const QString chat = key(QStringLiteral("Chat"));
    EXPECT_EQ(textIn(chat, "FontName"), QStringLiteral("Verdana"));
    // The comma survives because the chat size is kept as text and never turned into a number and
    // back.
    EXPECT_EQ(textIn(chat, "FontSize"), QStringLiteral("9,75"));
    EXPECT_EQ(numberIn(chat, "FontItalic"), -1);
    EXPECT_EQ(numberIn(chat, "FontColor"), RGB(9, 9, 9));

    const QString button = key(QStringLiteral("Line Button"));
    EXPECT_EQ(textIn(button, "FontName"), QStringLiteral("Tahoma"));
    EXPECT_EQ(textIn(button, "FontSize"), QStringLiteral("8.25"));
    EXPECT_EQ(numberIn(button, "FontItalic"), 0);
    EXPECT_EQ(numberIn(button, "FontColor"), RGB(0, 64, 0));
}

TEST_F(DisplayStylesTest, aTwentyFourLineShowReadsTheStylesAgainOnlyWhenItsLastLineIsStored) {
    storeLines(0, 11, arialOnCream);
    loadDesk();
    ASSERT_EQ(rows().LineFontName(5), QStringLiteral("Arial"));
    // Taken from the screen and not from the stored style, because rows that are not connected
    // show another back colour than their own.
    const forms::OleColor shownBack = rows().LineBackColor(5);

    SendShowInfo(desk().desk(), 0, 24, 2);
    ASSERT_EQ(desk().state.session.LineCount, 24);
    for (const int line : {0, 11, 23}) {
        const LineStyle& style = layout().LineStyles[static_cast<std::size_t>(line)];
        EXPECT_EQ(style.FontName, QStringLiteral("Times New Roman")) << line;
        EXPECT_EQ(style.BackColor, White) << line;
    }
    // The rows keep the look that the start gave them.
    EXPECT_EQ(rows().LineFontName(5), QStringLiteral("Arial"));
    EXPECT_EQ(rows().LineBackColor(5), shownBack);

    // Once all 24 are stored, the next 24-line layout applies them, the chat's too.
    const Stored courierOnBlue{
        QStringLiteral("Courier New"), QStringLiteral("10"), 0, 0, White, RGB(0, 0, 160)};
    storeLines(0, 23, courierOnBlue);
    store(key(QStringLiteral("Chat")), courierOnBlue);
    // Going down to 12 lines first makes the next call a real change to 24, which is when the
    // styles are looked at again.
    SendShowInfo(desk().desk(), 0, 12, 2);
    SendShowInfo(desk().desk(), 0, 24, 2);
    for (const int line : {0, 11, 23}) {
        EXPECT_EQ(layout().LineStyles[static_cast<std::size_t>(line)].FontName,
                  QStringLiteral("Courier New"));
        EXPECT_EQ(rows().LineFontName(line), QStringLiteral("Courier New")) << line;
        // Here the stored back colour reaches the rows themselves, and not only the layout state.
        EXPECT_EQ(rows().LineBackColor(line), RGB(0, 0, 160)) << line;
    }
    EXPECT_EQ(desk().MessageWindow.backColor(), RGB(0, 0, 160));
    EXPECT_EQ(desk().txtChatSend.backColor(), RGB(0, 0, 160));
}

} // namespace
