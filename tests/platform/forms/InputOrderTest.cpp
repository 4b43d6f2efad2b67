// Input in the order the screener gave it: a key-up held back for a repeat
// goes on before a later click, and keys typed after a click that the window
// system still holds back wait for that click. Events come as the window
// system delivers them: to the form's window, which hands keys to its focused
// widget, mice through the toolkit's own input queue, and an input method's
// text to the focused widget. Under X11 the pointer stands over the form, as
// it does when the window manager holds a click on it back, unless a case
// puts it over another program's window.

#include "tests/platform/forms/FormsTest.h"
#include "tests/platform/forms/NoFocusWindow.h"
#include "tests/platform/forms/ServerKeys.h"

#include "platform/forms/Form.h"
#include "platform/forms/InputOrder.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace forms::testing {
namespace {

constexpr int KeyF3 = 114;
constexpr int KeyReturn = 13;
// Button1Mask in the state that X11 gives a key event.
constexpr quint32 LeftButtonDown = 1U << 8;

// Like the desk's main window: F3 takes a call and puts the focus into the
// name box when it comes up.
class OrderForm final : public Form {
public:
    explicit OrderForm(const QString& name = QStringLiteral("frmOrder"))
        : Form(name)
    {
        txtChat.mouseDown = [this](int, int, double, double) { seen.push_back("chat mouse down"); };
    }

    TextBox txtName{*this, QStringLiteral("txtName")};
    TextBox txtEvent{*this, QStringLiteral("txtEvent")};
    TextBox txtChat{*this, QStringLiteral("txtChat")};
    std::vector<std::string> seen;

protected:
    void design() override
    {
        setScaleMode(ScaleMode::Pixels);
        setKeyPreview(true);
        txtName.move(10, 10, 200, 24);
        txtEvent.move(10, 50, 200, 24);
        txtChat.move(10, 90, 200, 24);
    }
    void onKeyUp(int& code, int) override
    {
        if (code != KeyF3)
            return;
        seen.push_back("F3 up");
        txtName.setFocus();
    }
};

class InputOrderTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
        form.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
        form.txtEvent.setFocus();
        // Where the window manager holds a click back, the pointer is over the form.
        QCursor::setPos(form.window()->mapToGlobal(form.window()->rect().center()));
    }

    static bool onX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

    QWindow* window() { return form.window()->windowHandle(); }

    // A key as the window system delivers it: to the window, stamped, with
    // the pointer buttons down as X11 reports them.
    void sendKey(QEvent::Type type, Qt::Key key, const QString& text,
                 quint32 buttonsDown = 0)
    {
        sendKey(QGuiApplication::focusWindow() != nullptr ? QGuiApplication::focusWindow()
                                                          : window(),
                type, key, text, buttonsDown);
    }
    void sendKey(QWindow* to, QEvent::Type type, Qt::Key key, const QString& text,
                 quint32 buttonsDown)
    {
        QKeyEvent event(type, key, Qt::NoModifier, 0, 0, buttonsDown, text);
        event.setTimestamp(++stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::instance()->notify(to, &event);
    }
    void type(const QString& text, quint32 buttonsDown = 0)
    {
        for (const QChar character : text) {
            const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
            sendKey(QEvent::KeyPress, key, character, buttonsDown);
            sendKey(QEvent::KeyRelease, key, character, buttonsDown);
        }
    }
    void pressReturn(quint32 buttonsDown)
    {
        sendKey(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), buttonsDown);
        sendKey(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), buttonsDown);
    }
    // Text committed by an input method, as it sends it: to the focused widget.
    static void commit(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
    }
    // A left click on the control, through the toolkit's input queue.
    static void click(TextBox& box)
    {
        QWidget* top = box.widget()->window();
        const QPoint at = box.widget()->mapTo(top, box.widget()->rect().center());
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }

    OrderForm form;
    quint64 stamp = 1000;
};

TEST_F(InputOrderTest, aHeldBackKeyUpGoesOnBeforeAClickThatFollowsIt)
{
    sendKey(QEvent::KeyPress, Qt::Key_F3, QString());
    sendKey(QEvent::KeyRelease, Qt::Key_F3, QString());
    click(form.txtChat);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.seen.size() >= 2; }, 5000));
    EXPECT_EQ(form.seen, (std::vector<std::string>{"F3 up", "chat mouse down"}));
    EXPECT_TRUE(form.txtChat.widget()->hasFocus()) << "the focus went where the screener clicked";
}

TEST_F(InputOrderTest, keysTypedAfterAClickTheWindowSystemHoldsBackWaitForIt)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "the pointer buttons in a key's state are X11's (run under Xvfb)";
    // What follows the keys typed while the click is held back.
    enum class Then { TheClick, AKeyWithNoButtonDown, Nothing };
    struct Case {
        const char* name;
        Then then;
        QString eventText;
        QString chatText;
    };
    const Case cases[] = {
        {"theClickComesLate", Then::TheClick, QStringLiteral("Rally"), QStringLiteral("hello")},
        // The press went to another window or a frame: a key typed after
        // the button came up shows none down, and they all go on.
        {"theClickWentElsewhere", Then::AKeyWithNoButtonDown, QStringLiteral("Rallyhello!"), QString()},
        // Nothing more comes at all: the keys wait no longer than the bound.
        {"nothingMoreComes", Then::Nothing, QStringLiteral("Rallyhello"), QString()},
    };
    for (const Case& c : cases) {
        form.txtEvent.setText(QString());
        form.txtChat.setText(QString());
        form.txtEvent.setFocus();
        type(QStringLiteral("Rally"));
        type(QStringLiteral("hello"), LeftButtonDown);
        EXPECT_EQ(form.txtEvent.text(), QStringLiteral("Rally")) << c.name << ": nothing waits";
        if (c.then == Then::TheClick) {
            click(form.txtChat);
        } else if (c.then == Then::AKeyWithNoButtonDown) {
            type(QStringLiteral("!"));
        } else {
            clock().advance(std::chrono::milliseconds(HeldClickBoundMs - 1));
            EXPECT_EQ(form.txtEvent.text(), QStringLiteral("Rally")) << c.name << ": before the bound";
            clock().advance(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return form.txtEvent.text() == c.eventText && form.txtChat.text() == c.chatText; },
            5000)) << c.name << ": event \"" << form.txtEvent.text().toStdString() << "\", chat \""
            << form.txtChat.text().toStdString() << "\"";
    }
}

TEST_F(InputOrderTest, keysWhosePressWentToAnotherProgramsWindowGoOnAtOnce)
{
    if (!onX11())
        GTEST_SKIP() << "the pointer buttons in a key's state are X11's (run under Xvfb)";
    // An on-screen keyboard beside the form presses the button on itself for
    // every key it sends, and the keys come with the button down.
    const QRect frame = form.window()->frameGeometry();
    NoFocusWindow keys(QPoint(frame.right() + 20, frame.top()), 200, 80);
    ASSERT_TRUE(keys.isShown());
    keys.movePointerOver();
    type(QStringLiteral("osk42"), LeftButtonDown);
    EXPECT_EQ(form.txtEvent.text(), QStringLiteral("osk42")) << "nothing waits";
    commit(QStringLiteral("!"));
    EXPECT_EQ(form.txtEvent.text(), QStringLiteral("osk42!"));
}

TEST_F(InputOrderTest, heldKeysGoWhereTheyWereTypedWhateverWindowCameMeanwhile)
{
    if (!onX11())
        GTEST_SKIP() << "the pointer buttons in a key's state are X11's (run under Xvfb)";
    // What comes after the keys typed while the click is held back.
    enum class Meanwhile { AnotherForm, AModalBox };
    enum class Then { Nothing, TheClickOnTheOtherForm, AReturnIntoTheBox };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        Then then;
        QString eventText;
        QString otherText;
    };
    const Case cases[] = {
        // A second form shown takes the focus: the keys stay with the box
        // they were typed into.
        {"anotherFormShown", Meanwhile::AnotherForm, Then::Nothing, QStringLiteral("Rallyhello"),
         QString()},
        // The window manager focuses the clicked form before it lets the
        // click go on: the keys go into the box clicked.
        {"theClickOnAnotherForm", Meanwhile::AnotherForm, Then::TheClickOnTheOtherForm,
         QStringLiteral("Rally"), QStringLiteral("hello")},
        // A box opened after the keys is not answered by them: they wait
        // for it to close.
        {"aModalBoxShown", Meanwhile::AModalBox, Then::Nothing, QStringLiteral("Rallyhello"),
         QString()},
        // The box came between the keys and a Return typed with the button
        // still down: that Return answers it, the keys before it do not.
        {"aModalBoxAnswered", Meanwhile::AModalBox, Then::AReturnIntoTheBox,
         QStringLiteral("Rallyhello"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.txtEvent.setText(QString());
        form.window()->activateWindow();
        form.txtEvent.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window(); }, 5000));
        std::vector<int> keysDown;
        form.txtEvent.keyDown = [&keysDown](int& code, int) { keysDown.push_back(code); };
        type(QStringLiteral("Rally"));
        type(QStringLiteral("hello"), LeftButtonDown);
        pressReturn(LeftButtonDown);

        OrderForm other(QStringLiteral("frmOther"));
        QMessageBox box(QMessageBox::Information, QStringLiteral("Callwright"),
                        QStringLiteral("Link to server is down!"), QMessageBox::Ok);
        QWidget* shown = other.window();
        if (c.meanwhile == Meanwhile::AnotherForm) {
            other.show();
            other.txtName.setFocus();
        } else {
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            shown = &box;
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == shown->windowHandle(); }, 5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(form.txtEvent.text(), QStringLiteral("Rally")) << "the keys wait";

        if (c.then == Then::TheClickOnTheOtherForm) {
            click(other.txtChat);
        } else {
            if (c.then == Then::AReturnIntoTheBox)
                pressReturn(LeftButtonDown);
            clock().advance(std::chrono::milliseconds(HeldClickBoundMs));
            QCoreApplication::processEvents();
        }
        if (c.then == Then::AReturnIntoTheBox) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 5000))
                << "the Return typed into the box never reached it";
        } else if (c.meanwhile == Meanwhile::AModalBox) {
            EXPECT_TRUE(box.isVisible()) << "the held Return answered the box";
            EXPECT_EQ(form.txtEvent.text(), QStringLiteral("Rally")) << "typed into a blocked form";
            box.close();
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return form.txtEvent.text() == c.eventText &&
                       other.txtChat.text() == c.otherText;
            },
            5000)) << "event \"" << form.txtEvent.text().toStdString() << "\", other chat \""
                   << other.txtChat.text().toStdString() << "\"";
        EXPECT_TRUE(other.txtName.text().isEmpty() && other.txtEvent.text().isEmpty());
        EXPECT_EQ(keysDown.size(),
                  static_cast<std::size_t>(c.eventText.size()) + (c.otherText.isEmpty() ? 1U : 0U))
            << "every key typed into the box, Return too, reached it";
        form.txtEvent.keyDown = Event<int&, int>::Handler();
    }
}

// The server delivered the keys while the form had the keyboard, but the
// program read them only after a box had been shown over the form: they are
// the form's, not the box's, and wait for it to close.
TEST_F(InputOrderTest, keysTheFormHadBeforeABoxCameGoToItWhenTheBoxCloses)
{
    if (!onX11())
        GTEST_SKIP() << "keys come through the X server (run under Xvfb)";
    ServerKeys keys;
    ASSERT_TRUE(keys.isConnected());
    std::vector<int> keysDown;
    form.txtEvent.keyDown = [&keysDown](int& code, int) { keysDown.push_back(code); };
    const auto formWindow = static_cast<std::uint32_t>(window()->winId());
    keys.type(formWindow, "hello");
    keys.pressReturn(formWindow);

    QMessageBox box(QMessageBox::Information, QStringLiteral("Callwright"),
                    QStringLiteral("Maintenance at noon"), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == box.windowHandle(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.isVisible()) << "the Return typed before the box answered it";
    EXPECT_TRUE(form.txtEvent.text().isEmpty()) << "typed into a blocked form";

    box.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.txtEvent.text() == QStringLiteral("hello"); },
                                5000))
        << "the form reads \"" << form.txtEvent.text().toStdString() << "\"";
    EXPECT_TRUE(QTest::qWaitFor([&] { return keysDown.size() == 6; }, 5000));
    EXPECT_EQ(keysDown.empty() ? 0 : keysDown.back(), KeyReturn)
        << "the Return reached the form after the word";
    form.txtEvent.keyDown = Event<int&, int>::Handler();
}

TEST_F(InputOrderTest, textFromAnInputMethodTakesItsPlaceAmongTheKeys)
{
    if (!onX11())
        GTEST_SKIP() << "the pointer buttons in a key's state are X11's (run under Xvfb)";
    form.txtChat.setText(QString());
    commit(QStringLiteral("Ral"));
    type(QStringLiteral("ly"));
    type(QStringLiteral("hel"), LeftButtonDown);
    commit(QStringLiteral("lo"));
    EXPECT_EQ(form.txtEvent.text(), QStringLiteral("Rally")) << "the text waits behind the keys";
    click(form.txtChat);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.txtChat.text() == QStringLiteral("hello"); },
                                5000))
        << "event \"" << form.txtEvent.text().toStdString() << "\", chat \""
        << form.txtChat.text().toStdString() << "\"";
    EXPECT_EQ(form.txtEvent.text(), QStringLiteral("Rally"));
}

} // namespace
} // namespace forms::testing
