// Input in the order the screener gave it: a key-up held back for a repeat
// goes on before a later click, and keys typed after a click that the window
// system still holds back wait for that click. Events come as the window
// system delivers them: to the form's window, which hands keys to its focused
// widget, and mice through the toolkit's own input queue.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/InputOrder.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <chrono>
#include <string>
#include <vector>

namespace forms::testing {
namespace {

constexpr int KeyF3 = 114;
// Button1Mask in the state that X11 gives a key event.
constexpr quint32 LeftButtonDown = 1U << 8;

// Like the desk's main window: F3 takes a call and puts the focus into the
// name box when it comes up.
class OrderForm final : public Form {
public:
    OrderForm()
        : Form(QStringLiteral("frmOrder"))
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
        form.txtEvent.setFocus();
    }

    QWindow* window() { return form.window()->windowHandle(); }

    // A key as the window system delivers it: to the window, stamped, with
    // the pointer buttons down as X11 reports them.
    void sendKey(QEvent::Type type, Qt::Key key, const QString& text,
                 quint32 buttonsDown = 0)
    {
        QKeyEvent event(type, key, Qt::NoModifier, 0, 0, buttonsDown, text);
        event.setTimestamp(++stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::instance()->notify(window(), &event);
    }
    void type(const QString& text, quint32 buttonsDown = 0)
    {
        for (const QChar character : text) {
            const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
            sendKey(QEvent::KeyPress, key, character, buttonsDown);
            sendKey(QEvent::KeyRelease, key, character, buttonsDown);
        }
    }
    // A left click on the control, through the toolkit's input queue.
    void click(TextBox& box)
    {
        const QPoint at = box.widget()->mapTo(form.window(), box.widget()->rect().center());
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at);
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

} // namespace
} // namespace forms::testing
