// The rich-text box as the chat history uses it: CR LF lines, selection by
// start and length, bold and colour on the selection and at the caret.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QVector3D>

#include <algorithm>
#include <chrono>
#include <vector>

namespace forms::testing {
namespace {

using namespace std::chrono_literals;

// Runs a RichTextBox inside a small form and compares what its Text, its selection and its pixels
// say with what the chat history needs. ChatForm gives the reference way to add and cut lines,
// through the selection, while the fixture reaches both the box and the QPlainTextEdit beneath it.
// Text positions count a line end as two characters, document positions as one, so tests state
// which side they read. Lines given to appendText and cutFirstLine may wait for the test clock or
// the next event-loop turn; a test that looks at the edit itself has to bring that about first.
// The last tests compare the screen with a fresh painting.
class ChatForm final : public Form {
public:
    ChatForm()
        : Form(QStringLiteral("frmScora"))
    {
        // The handler takes the character by reference: it copies it to the other box, then sets
        // it to 0 so that nothing is typed into the history. Both boxes are members, so they exist
        // by the time this body runs.
        MessageWindow.keyPress = [this](int& ascii) {
            txtChatSend.setText(txtChatSend.text() + QChar(ascii));
            ascii = 0;
        };
    }

    RichTextBox MessageWindow{*this, QStringLiteral("MessageWindow")};
    TextBox txtChatSend{*this, QStringLiteral("txtChatSend")};

    // Adds a line at the end in a style, as the chat does.
    void addLine(const QString& line, bool bold, OleColor color)
    {
        // The order matters. The selection moves to the end first, where nothing is left to
        // select, so the text goes in without replacing anything. Bold and colour then become the
        // caret's style, and setSelText writes the line in that style; set after the text, they
        // would miss it.
        MessageWindow.setSelStart(static_cast<int>(MessageWindow.text().size()));
        MessageWindow.setSelLength(static_cast<int>(line.size()));
        MessageWindow.setSelBold(bold);
        MessageWindow.setSelColor(color);
        MessageWindow.setSelText(line);
    }

    // Removes the text up to and including the first CR LF.
    void cutFirstLine()
    {
        MessageWindow.setSelStart(0);
        // The 2 takes in the CR LF itself: in "first\r\nsecond\r\n" the index is 5, so 7
        // characters are selected and the next line starts at position 0.
        MessageWindow.setSelLength(
            static_cast<int>(MessageWindow.text().indexOf(QLatin1String("\r\n"))) + 2);
        MessageWindow.setSelText(QString());
    }

protected:
    void design() override
    {
        MessageWindow.move(0, 0, 4000, 2000);
        txtChatSend.move(0, 2100, 4000, 300);
    }
};

class RichTextBoxTest : public FormsTest {
protected:
    // The form is built together with the fixture, but it is shown only after the base class has
    // done its own set-up.
    void SetUp() override
    {
        FormsTest::SetUp();
        form.show();
    }

    RichTextBox& box() { return form.MessageWindow; }
    // The cast is unchecked: it holds as long as the box is built on a QPlainTextEdit. Reading
    // through this reference shows the document as it stands, without asking the box for lines
    // that still wait.
    QPlainTextEdit& edit() { return *static_cast<QPlainTextEdit*>(box().widget()); }
    // The style of the character at a Text position.
    QTextCharFormat formatAt(int textPosition)
    {
        box().setSelStart(textPosition);
        box().setSelLength(1);
        // This is a copy of the edit's cursor, so moving it leaves the box's selection on the
        // character, and a caller can go on to read selBold for it. QTextCursor::charFormat
        // describes the character before the cursor, hence the step to one past the selection's
        // start.
        QTextCursor cursor = edit().textCursor();
        cursor.setPosition(cursor.selectionStart() + 1);
        return cursor.charFormat();
    }

    ChatForm form;
};

TEST_F(RichTextBoxTest, linesAddedInAStyleKeepTheirStyleAndEndInCrLf)
{
    form.addLine(QStringLiteral("Ann> hello\r\n"), false, RGB(0, 0, 0));
    form.addLine(QStringLiteral("Bob> URGENT!!! now\r\n"), true, RGB(255, 0, 0));
    form.addLine(QStringLiteral("Ann> ok\r\n"), false, RGB(0, 128, 0));

    EXPECT_EQ(box().text(), QStringLiteral("Ann> hello\r\nBob> URGENT!!! now\r\nAnn> ok\r\n"));
    // The first line takes positions 0 to 11 with its CR LF, the second 12 to 31, the third starts
    // at 32. So 12 and 29 are the first and last letters of the bold line, where a style put one
    // place off would show, and 35 lies inside the third.
    const struct {
        int position;
        bool bold;
        QColor color;
    } cases[] = {{0, false, QColor(0, 0, 0)},
                 {12, true, QColor(255, 0, 0)},
                 {29, true, QColor(255, 0, 0)},
                 {35, false, QColor(0, 128, 0)}};
    for (const auto& c : cases) {
        const QTextCharFormat format = formatAt(c.position);
        EXPECT_EQ(format.fontWeight() >= QFont::Bold, c.bold) << c.position;
        EXPECT_EQ(format.foreground().color(), c.color) << c.position;
        EXPECT_EQ(box().selBold(), c.bold) << c.position;
    }
}

TEST_F(RichTextBoxTest, selectionCountsCrLfAsTwoCharacters)
{
    box().setText(QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("one\ntwo\n"));
    // In Text "two" starts at 5, after three letters, CR and LF; in the document, with its single
    // line end, it starts at 4. The box has to convert in both directions for the readings below
    // to agree.
    box().setSelStart(5);
    box().setSelLength(3);
    EXPECT_EQ(box().selText(), QStringLiteral("two"));
    EXPECT_EQ(box().selStart(), 5);
    EXPECT_EQ(box().selLength(), 3);
    // A selection may start on a line end: positions 3 to 6 are CR, LF, t and w, which are just
    // three characters of the document.
    box().setSelStart(3);
    box().setSelLength(4);
    EXPECT_EQ(box().selText(), QStringLiteral("\r\ntw"));
    // A start past the end is brought back to the length of the text, here 10.
    box().setSelStart(99);
    EXPECT_EQ(box().selStart(), 10);
}

TEST_F(RichTextBoxTest, cuttingTheFirstLineLeavesTheRestWithTheirStyles)
{
    form.addLine(QStringLiteral("first\r\n"), true, RGB(255, 0, 0));
    form.addLine(QStringLiteral("second\r\n"), false, RGB(0, 0, 255));
    form.cutFirstLine();
    EXPECT_EQ(box().text(), QStringLiteral("second\r\n"));
    // Position 0 now holds the "s" of the second line. Blue and not bold shows that the cut took
    // the red, bold style away with its text.
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(0, 0, 255));
    EXPECT_FALSE(formatAt(0).fontWeight() >= QFont::Bold);
}

TEST_F(RichTextBoxTest, theCaretJustBeforeTheLastCharacterIsAtTheEndOfTheLastLine)
{
    box().setText(QStringLiteral("a\r\nbc\r\n"));
    // The text has 7 characters, so this asks for position 6, between the CR and the LF of the
    // last line. The document has no such place; the caret goes before the line end, and selStart
    // reads back 5.
    box().setSelStart(static_cast<int>(box().text().size()) - 1);
    const QTextCursor caret = edit().textCursor();
    EXPECT_EQ(caret.block().text(), QStringLiteral("bc"));
    EXPECT_TRUE(caret.atBlockEnd());
    EXPECT_EQ(box().selStart(), 5);
}

TEST_F(RichTextBoxTest, theStyleSetAtTheCaretGoesWithTypedText)
{
    box().setText(QStringLiteral("x"));
    box().setSelStart(1);
    // With nothing selected, colour and bold have no character to change. They stay with the caret
    // for the next text put in there.
    box().setSelColor(RGB(0, 128, 0));
    box().setSelBold(true);
    EXPECT_EQ(box().selColor(), RGB(0, 128, 0));
    QTest::keyClicks(&edit(), QStringLiteral("yz"), Qt::NoModifier);
    EXPECT_EQ(box().text(), QStringLiteral("x"));
    // Typed keys went through KeyPress, which the form's handler swallowed.
    EXPECT_EQ(form.txtChatSend.text(), QStringLiteral("yz"));

    // Text set by the program does not pass through KeyPress, so it does reach the box. It makes
    // "xyz", and position 2 is the "z", the last character written in the caret's style.
    box().setSelText(QStringLiteral("yz"));
    EXPECT_EQ(formatAt(2).foreground().color(), QColor(0, 128, 0));
    EXPECT_TRUE(formatAt(2).fontWeight() >= QFont::Bold);
}

TEST_F(RichTextBoxTest, linesWrittenAndCutKeepNoUndoHistoryThatAKeyCouldTakeBack)
{
    for (int n = 0; n < 200; ++n) {
        form.addLine(QStringLiteral("line %1\r\n").arg(n), n % 2 == 0, RGB(0, 0, 0));
        if (n >= 50)
            form.cutFirstLine();
    }
    EXPECT_EQ(edit().document()->availableUndoSteps(), 0);
    QTest::keyClick(&edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(box().text().startsWith(QStringLiteral("line 150\r\n")));
    EXPECT_EQ(box().text().count(QStringLiteral("\r\n")), 50);
}

TEST_F(RichTextBoxTest, emptyingTheTextClearsItAndTheTextGoesAtUnload)
{
    form.addLine(QStringLiteral("line\r\n"), false, RGB(0, 0, 0));
    box().setText(QString());
    EXPECT_EQ(box().text(), QString());
    // Puts text back after the clearing, so that the unload below has something to drop.
    form.addLine(QStringLiteral("again\r\n"), false, RGB(0, 0, 0));
    form.unload();
    settle();
    EXPECT_EQ(box().text(), QString()); // loaded afresh
}

// A line added at the end (an empty text cuts the first line instead).
struct LogStep {
    QString text;
    bool bold = false;
    OleColor color = 0;
};

std::vector<LogStep> chatOfLines(int lines, int limit)
{
    std::vector<LogStep> steps;
    for (int n = 0; n < lines; ++n) {
        // An empty step has an empty text, which the replay takes as a cut.
        if (n >= limit)
            steps.push_back({});
        steps.push_back({QStringLiteral("desk %1> line %1\r\n").arg(n), n % 3 == 0,
                         n % 2 == 0 ? RGB(255, 0, 0) : RGB(0, 0, 128)});
    }
    return steps;
}

// What a reader of the box sees: text, selection, the caret's style and the
// style of each line's first character.
struct BoxReading {
    QString text;
    int selStart;
    int selLength;
    bool caretBold;
    OleColor caretColor;
    std::vector<std::pair<bool, OleColor>> lineStyles;

    bool operator==(const BoxReading&) const = default;
};

// Reads through the box's own properties, so lines that still wait must be counted in. It moves
// the selection as it goes, and leaves it on the first character of the last line.
BoxReading readBox(RichTextBox& box)
{
    // A braced list is evaluated from left to right, and all of it before the loop: the selection
    // and the caret's style have to be read before the loop selects other characters.
    BoxReading reading{box.text(), box.selStart(), box.selLength(), box.selBold(), box.selColor(),
                       {}};
    for (qsizetype start = 0; start < reading.text.size();) {
        box.setSelStart(static_cast<int>(start));
        box.setSelLength(1);
        reading.lineStyles.emplace_back(box.selBold(), box.selColor());
        // The next line starts two past the CR; after a last line without a line end the start
        // becomes the size, which ends the loop.
        const qsizetype end = reading.text.indexOf(QLatin1String("\r\n"), start);
        start = end < 0 ? reading.text.size() : end + 2;
    }
    return reading;
}

TEST_F(RichTextBoxTest, linesAppendedAndCutAsALogReadAsIfMadeThroughTheSelection)
{
    const QString lineSeparator(QChar::LineSeparator);
    const struct {
        const char* name;
        QString start;
        std::vector<LogStep> steps;
    } cases[] = {
        {"styled lines into an empty box",
         QString(),
         {{QStringLiteral("Ann> hi\r\n"), false, RGB(0, 0, 0)},
          {QStringLiteral("Bob> URGENT!!! x\r\n"), true, RGB(255, 0, 0)},
          {},
          {QStringLiteral("Cy> ok\r\n"), false, RGB(0, 128, 0)}}},
        {"a text without a line end loses nothing",
         QStringLiteral("no line end"),
         {{}, {QStringLiteral("x\r\n"), false, RGB(0, 0, 0)}, {}}},
        {"a line separator ends the first line",
         QStringLiteral("a") + lineSeparator + QStringLiteral("b\r\nc\r\n"),
         {{}, {QStringLiteral("d\r\n"), true, RGB(0, 0, 255)}}},
        {"a line added without a line end",
         QString(),
         {{QStringLiteral("tail"), true, RGB(0, 0, 0)},
          {},
          {QStringLiteral("more\r\n"), false, RGB(0, 0, 255)},
          {}}},
        {"the last cut leaves the caret at the start",
         QStringLiteral("one\r\ntwo\r\n"),
         {{QStringLiteral("three\r\n"), false, RGB(0, 0, 0)}, {}}},
        {"a long chat cut to fifty lines", QString(), chatOfLines(130, 50)},
    };
    // In the first round the clock stands still during a case, so its steps can pile up and are
    // applied together when the box is read. In the second round 25 ms pass after each step, so
    // they are applied singly. Both must give the same result.
    for (const bool oneByOne : {false, true}) {
        for (const auto& c : cases) {
            ChatForm throughSelection;
            throughSelection.show();
            throughSelection.MessageWindow.setText(c.start);
            // The fixture's box serves every case in turn, so setting the start text also has to
            // clear what the case before left; the reference form is new each time.
            box().setText(c.start);
            for (const LogStep& step : c.steps) {
                // The two boxes take the same step by different roads: the reference through the
                // selection, the tested one through appendText and its own cutFirstLine.
                if (step.text.isEmpty()) {
                    throughSelection.cutFirstLine();
                    box().cutFirstLine();
                } else {
                    throughSelection.addLine(step.text, step.bold, step.color);
                    box().appendText(step.text, step.bold, step.color);
                }
                if (oneByOne)
                    clock().advance(25ms);
            }
            EXPECT_EQ(readBox(box()), readBox(throughSelection.MessageWindow))
                << c.name << (oneByOne ? ", one by one" : ", together");
            EXPECT_EQ(edit().textCursor().position(),
                      static_cast<QPlainTextEdit*>(throughSelection.MessageWindow.widget())
                          ->textCursor()
                          .position())
                << c.name;
        }
    }
}

TEST_F(RichTextBoxTest, linesThatCameTogetherAreShownAMomentLater)
{
    box().appendText(QStringLiteral("first\r\n"), false, RGB(0, 0, 0));
    box().cutFirstLine();
    box().appendText(QStringLiteral("second\r\n"), false, RGB(0, 0, 0));
    clock().advance(25ms);
    // The edit is read directly, because box().text() would count lines that still wait. The cut
    // also has to keep its place between the two adds: it removes "first", not "second".
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("second\n"));
    EXPECT_TRUE(edit().textCursor().atEnd());
}

TEST_F(RichTextBoxTest, aLineAfterAQuietMomentIsShownOnTheNextTurnOfTheEventLoop)
{
    box().appendText(QStringLiteral("first\r\n"), false, RGB(0, 0, 0));
    // No clock time is needed here: nothing was shown just before, so one turn of the event loop
    // is enough.
    settle();
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("first\n"));
    // Soon after, a line waits for the moment to pass.
    box().cutFirstLine();
    box().appendText(QStringLiteral("second\r\n"), true, RGB(255, 0, 0));
    settle();
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("first\n"));
    clock().advance(25ms);
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("second\n"));
    // Past the moment, a line's cut and add go together on the next turn.
    clock().advance(25ms);
    box().cutFirstLine();
    box().appendText(QStringLiteral("third\r\n"), false, RGB(0, 0, 255));
    // The cut waits as well, so the old line stays until its successor can replace it, and the
    // user does not see an emptied box in between.
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("second\n"));
    settle();
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("third\n"));
    EXPECT_TRUE(edit().textCursor().atEnd());
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(0, 0, 255));
}

TEST_F(RichTextBoxTest, aClickInTheBoxActsOnTheLinesThatCameBeforeIt)
{
    box().appendText(QStringLiteral("first\r\n"), false, RGB(0, 0, 0));
    box().appendText(QStringLiteral("second\r\n"), false, RGB(0, 0, 0));
    // Neither the clock nor settle() is used, so the click itself has to bring both lines in.
    // Otherwise it would act on a document that lacks them.
    QTest::mouseClick(edit().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(edit().toPlainText(), QStringLiteral("first\nsecond\n"));
}

// What the screen shows of a widget: its pixels on the window's backing
// store, as painted bit by bit, moved and scrolled.
QImage shownPixels(QWidget& widget)
{
    // The grab takes a rectangle of the top-level window, so the widget's corner is first mapped
    // to that window. Both pixel helpers convert to the same format, since QImage counts images of
    // different formats as unequal.
    QWidget& window = *widget.window();
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    return window.screen()
        ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget painted afresh, all of it.
QImage freshPixels(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the rows of the last line (the one before the empty line after the
// last line end) are in view and hold a pixel of about this colour.
bool lastLineShows(QPlainTextEdit& edit, const QImage& image, const QColor& color)
{
    // The text ends in a line end, so the document's last block is empty and the line wanted is
    // the one before. The cursor goes to the end of that block, so for a wrapped line the
    // rectangle is that of its last row.
    QTextCursor last(edit.document()->lastBlock().previous());
    last.movePosition(QTextCursor::EndOfBlock);
    const QRect rows = edit.cursorRect(last);
    if (rows.top() < 0 || rows.bottom() >= image.height())
        return false;
    // Text smoothed onto white lies between white and its colour.
    const QVector3D ink(255 - color.red(), 255 - color.green(), 255 - color.blue());
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const QVector3D shade(255 - pixel.red(), 255 - pixel.green(), 255 - pixel.blue());
            // The length test drops white and very faint pixels, the dot product those of another
            // hue. Against red, black scores about 0.82 and the dark blue (0, 0, 160) about 0.66,
            // both under 0.98, so a caret or another line's text is not taken for the line.
            if (shade.length() > 0.4f * ink.length() &&
                QVector3D::dotProduct(shade.normalized(), ink.normalized()) > 0.98f)
                return true;
        }
    }
    return false;
}

// A caret that blinks could change between two looks at the screen.
class SteadyCaret {
public:
    SteadyCaret() { QApplication::setCursorFlashTime(0); }
    ~SteadyCaret() { QApplication::setCursorFlashTime(m_flashTime); }
    SteadyCaret(const SteadyCaret&) = delete;
    SteadyCaret& operator=(const SteadyCaret&) = delete;

private:
    // Initialised before the constructor's body sets the time to 0, so it holds the earlier value,
    // which the destructor puts back. A copy would put it back a second time, hence no copying.
    int m_flashTime = QApplication::cursorFlashTime();
};

TEST_F(RichTextBoxTest, aShownBoxShowsEachLineAsIfPaintedAfresh)
{
    const QString longLine =
        QStringLiteral("carol> a line long enough to wrap in the box, and longer still than "
                       "that, with words and more words until it takes three rows\r\n");
    const struct {
        const char* name;
        int lines;
        // Cuts begin at the line with this number, so the history holds at most this many lines
        // once a step is done; with cutAfter it holds one more between the add and the cut.
        int limit;
        // The line's cut comes after its add, and the caret goes to the end
        // then, as with the echo of a sent line.
        bool cutAfter;
        int longLineAt;
        // Its caret is drawn then, where the line goes.
        bool historyHasKeyboard = false;
    } cases[] = {
        {"a history that fills", 12, 50, false, -1},
        {"a full history, the cut before the line", 70, 50, false, -1},
        {"a full history, the cut after the line", 70, 50, true, -1},
        {"a line that wraps comes and goes", 70, 20, false, 30},
        {"a history shorter than the box", 6, 3, false, 4},
        {"the history has the keyboard", 70, 50, false, 55, true},
        {"the history has the keyboard, the cut after the line", 70, 50, true, -1, true},
    };
    // Nothing over the boxes that the screen shows.
    form.hide();
    // Lives to the end of the test, and its destructor also runs when a failed ASSERT returns
    // early.
    const SteadyCaret steadyCaret;
    for (const auto& c : cases) {
        ChatForm chat;
        chat.show();
        RichTextBox& history = chat.MessageWindow;
        QPlainTextEdit& shown = *static_cast<QPlainTextEdit*>(history.widget());
        QWidget& viewport = *shown.viewport();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewport.window()));
        if (c.historyHasKeyboard) {
            // The caret shows only in the active window, which the X server
            // may say it is a moment later.
            viewport.window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(viewport.window()));
            history.setFocus();
        } else {
            // Focus in the other box keeps the caret out of the history, so these cases compare
            // text alone.
            chat.txtChatSend.setFocus();
        }
        for (int n = 0; n < c.lines; ++n) {
            const bool urgent = n % 3 == 0;
            const QColor color = urgent ? QColor(255, 0, 0) : QColor(0, 0, 160);
            const QString line =
                n == c.longLineAt ? longLine : QStringLiteral("desk %1> line %1\r\n").arg(n);
            if (n >= c.limit && !c.cutAfter)
                history.cutFirstLine();
            history.appendText(line, urgent, RGB(color.red(), color.green(), color.blue()));
            if (c.cutAfter) {
                if (n >= c.limit)
                    history.cutFirstLine();
                // The caret before the last character, as after a line sent.
                history.setSelStart(static_cast<int>(history.text().size()) - 1);
            }
            // The clock brings the waiting line into the document, then settle() lets the painting
            // happen. Grabbed earlier, the screen could still show the state before the line.
            clock().advance(25ms);
            settle();
            const QImage pixels = shownPixels(viewport);
            // Stops at the first line that differs, since wrong pixels could stay on screen and
            // fail the later lines too. The next expectation is needed as well: two pictures that
            // both lack the new line would be equal.
            ASSERT_EQ(pixels, freshPixels(viewport)) << c.name << ", line " << n;
            EXPECT_TRUE(lastLineShows(shown, pixels, color)) << c.name << ", line " << n;
        }
        EXPECT_EQ(history.text().count(QStringLiteral("\r\n")), std::min(c.lines, c.limit))
            << c.name;
    }
}

TEST_F(RichTextBoxTest, aSelectionAndAResizeAreShownAsIfPaintedAfresh)
{
    for (int n = 0; n < 60; ++n) {
        if (n >= 50)
            box().cutFirstLine();
        box().appendText(QStringLiteral("desk %1> line %1\r\n").arg(n), n % 2 == 0, RGB(0, 0, 160));
    }
    clock().advance(25ms);
    settle();
    QWidget& viewport = *edit().viewport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewport.window()));
    // The user selects the last lines with the mouse; a line comes.
    const QPoint bottom(viewport.width() / 2, viewport.height() - 2);
    // Pressing at half height and dragging to the bottom makes a selection as a user does. The
    // assertion below makes sure that there is one, or the comparison would not cover its
    // painting.
    QTest::mousePress(&viewport, Qt::LeftButton, Qt::NoModifier, QPoint(2, viewport.height() / 2));
    QTest::mouseMove(&viewport, bottom);
    QTest::mouseRelease(&viewport, Qt::LeftButton, Qt::NoModifier, bottom);
    ASSERT_TRUE(edit().textCursor().hasSelection());
    form.txtChatSend.setFocus();
    settle();
    // The selection is still there when a line is cut above it and another added below, so its
    // highlight has to move with the text.
    box().cutFirstLine();
    box().appendText(QStringLiteral("desk x> after the selection\r\n"), true, RGB(255, 0, 0));
    clock().advance(25ms);
    settle();
    EXPECT_EQ(shownPixels(viewport), freshPixels(viewport));

    // Narrower, the lines wrap anew; then a line comes.
    box().setWidth(2000);
    settle();
    EXPECT_EQ(shownPixels(viewport), freshPixels(viewport));
    box().cutFirstLine();
    box().appendText(QStringLiteral("desk y> after the resize, a line that wraps now\r\n"), false,
                     RGB(0, 128, 0));
    clock().advance(25ms);
    settle();
    const QImage shown = shownPixels(viewport);
    EXPECT_EQ(shown, freshPixels(viewport));
    EXPECT_TRUE(lastLineShows(edit(), shown, QColor(0, 128, 0)));
}

} // namespace
} // namespace forms::testing
