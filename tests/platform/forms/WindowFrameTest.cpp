// A form's frame as designed under a real window manager: the ctest entry
// platform_forms_window_frame_openbox runs these tests under openbox. The
// window asks for its designed frame in its Motif hints; openbox draws the
// title bar or not (_NET_FRAME_EXTENTS) and publishes what it lets the user
// do (_NET_WM_ALLOWED_ACTIONS). A form without a control box shows no button
// at all. Skipped without a window manager.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/QtDialogPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace forms::testing {
namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

class DesignedForm final : public Form {
public:
    explicit DesignedForm(std::function<void(Form&)> style)
        : Form(QStringLiteral("frmDesigned"))
        , m_style(std::move(style))
    {
    }

protected:
    void design() override
    {
        setCaption(QStringLiteral("Callwright 3.5"));
        m_style(*this);
    }

private:
    std::function<void(Form&)> m_style;
};

// The properties of a window that tell its frame, read from the X server.
class FrameProperties {
public:
    FrameProperties()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~FrameProperties() { xcb_disconnect(m_connection); }
    FrameProperties(const FrameProperties&) = delete;
    FrameProperties& operator=(const FrameProperties&) = delete;

    // What the window manager lets the user do, by the actions' short names.
    std::set<std::string> allowedActions(QWidget& window)
    {
        std::set<std::string> names;
        const std::string prefix = "_NET_WM_ACTION_";
        for (const std::uint32_t action :
             values(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM)) {
            const std::string name = nameOf(action);
            names.insert(name.starts_with(prefix) ? name.substr(prefix.size()) : name);
        }
        return names;
    }
    // The frame's left, right, top and bottom, once the window manager framed the window.
    std::vector<std::uint32_t> frameExtents(QWidget& window)
    {
        return values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    }
    // The Motif hints the window asks for: flags, functions, decorations, ...
    std::vector<std::uint32_t> motifHints(QWidget& window)
    {
        return values(window, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
    }
    // The window the window manager keeps this one above.
    std::uint32_t transientFor(QWidget& window)
    {
        const std::vector<std::uint32_t> owner = values(window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
        return owner.empty() ? 0 : owner.front();
    }
    // The window's types, by their short names, the one the window manager reads first first.
    std::vector<std::string> windowTypes(QWidget& window)
    {
        std::vector<std::string> names;
        const std::string prefix = "_NET_WM_WINDOW_TYPE_";
        for (const std::uint32_t type : values(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM)) {
            const std::string name = nameOf(type);
            names.push_back(name.starts_with(prefix) ? name.substr(prefix.size()) : name);
        }
        return names;
    }
    // The window that has the keyboard, as the window manager says.
    std::uint32_t activeWindow()
    {
        const std::vector<std::uint32_t> active =
            valuesOf(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return active.empty() ? 0 : active.front();
    }
    // Whether a window manager manages the screen: it names a window of its
    // own on the root, which names itself.
    bool windowManagerRuns()
    {
        const std::vector<std::uint32_t> check =
            valuesOf(root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return !check.empty() &&
               valuesOf(check.front(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
    }
    // The managed windows from the bottom of the stack to the top.
    std::vector<std::uint32_t> stacking()
    {
        return valuesOf(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    }

private:
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    std::vector<std::uint32_t> values(QWidget& window, const std::string& property, xcb_atom_t type)
    {
        return valuesOf(static_cast<xcb_window_t>(window.winId()), property, type);
    }

    std::vector<std::uint32_t> valuesOf(xcb_window_t native, const std::string& property,
                                        xcb_atom_t type)
    {
        const ReplyPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, native, atom(property), type, 0, 64), nullptr),
            &std::free);
        if (!reply || reply->format != 32)
            return {};
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {data, data + xcb_get_property_value_length(reply.get()) / 4};
    }

    xcb_atom_t atom(const std::string& name)
    {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0,
                                                  static_cast<std::uint16_t>(name.size()),
                                                  name.c_str()),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    std::string nameOf(xcb_atom_t atom)
    {
        const ReplyPtr<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr),
            &std::free);
        if (!reply)
            return {};
        return std::string(xcb_get_atom_name_name(reply.get()),
                           static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }

    xcb_connection_t* m_connection;
};

// The Motif functions a form asks for.
constexpr std::uint32_t MotifResize = 1 << 1;
constexpr std::uint32_t MotifMinimize = 1 << 3;
constexpr std::uint32_t MotifMaximize = 1 << 4;
constexpr std::uint32_t MotifClose = 1 << 5;

// True (the test is skipped) without a window manager on X11; a window
// manager started beside the test is waited for.
bool needsWindowManager()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb") ||
        qEnvironmentVariableIsEmpty("CALLWRIGHT_WINDOW_MANAGER"))
        return true;
    FrameProperties properties;
    EXPECT_TRUE(QTest::qWaitFor([&] { return properties.windowManagerRuns(); }, 10000));
    return false;
}

bool underOpenbox()
{
    return qEnvironmentVariable("CALLWRIGHT_WINDOW_MANAGER") == QStringLiteral("openbox");
}

struct Design {
    const char* form;
    std::function<void(Form&)> style;
    bool titleBar;
    bool close;
    bool minimize;
    bool maximize;
    bool resize;
};

TEST(WindowFrameTest, theWindowManagerOffersOnlyTheButtonsTheFormWasDesignedWith)
{
    if (needsWindowManager())
        GTEST_SKIP() << "needs a window manager on X11";
    const auto noMinMax = [](Form& f) {
        f.setMinButton(false);
        f.setMaxButton(false);
    };
    const Design designs[] = {
        {"fixed single, no control box",
         [&](Form& f) {
             f.setBorderStyle(BorderStyle::FixedSingle);
             f.setControlBox(false);
             noMinMax(f);
         },
         true, false, false, false, false},
        {"fixed dialog", [](Form& f) { f.setBorderStyle(BorderStyle::FixedDialog); }, true, true,
         false, false, false},
        {"fixed dialog, not in the task bar",
         [&](Form& f) {
             f.setBorderStyle(BorderStyle::FixedDialog);
             noMinMax(f);
             f.setShowInTaskbar(false);
         },
         true, true, false, false, false},
        {"fixed single without minimise and maximise",
         [&](Form& f) {
             f.setBorderStyle(BorderStyle::FixedSingle);
             noMinMax(f);
         },
         true, true, false, false, false},
        {"fixed single with minimise", [](Form& f) { f.setBorderStyle(BorderStyle::FixedSingle); },
         true, true, true, true, false},
        {"sizable, every button", [](Form&) {}, true, true, true, true, true},
    };
    FrameProperties properties;
    for (const Design& design : designs) {
        SCOPED_TRACE(design.form);
        DesignedForm form(design.style);
        form.show();
        QWidget& window = *form.window();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return properties.frameExtents(window).size() == 4 &&
                       properties.allowedActions(window).contains("MOVE");
            },
            10000));
        const std::vector<std::uint32_t> hints = properties.motifHints(window);
        ASSERT_EQ(hints.size(), 5u);
        const std::uint32_t functions = hints[1];
        EXPECT_EQ((functions & MotifClose) != 0, design.close);
        EXPECT_EQ((functions & MotifMinimize) != 0, design.minimize);
        EXPECT_EQ((functions & MotifMaximize) != 0, design.maximize);
        EXPECT_EQ((functions & MotifResize) != 0, design.resize);

        // openbox draws the title bar asked for, offers minimise only where
        // the design has the button, and maximises only what may be resized.
        const std::vector<std::uint32_t> extents = properties.frameExtents(window);
        EXPECT_EQ(extents[2] > extents[3], design.titleBar)
            << "frame " << extents[0] << ", " << extents[1] << ", " << extents[2] << ", "
            << extents[3];
        const std::set<std::string> actions = properties.allowedActions(window);
        EXPECT_EQ(actions.contains("MINIMIZE"), design.minimize);
        EXPECT_EQ(actions.contains("MAXIMIZE_HORZ"), design.maximize && design.resize);
        EXPECT_EQ(actions.contains("RESIZE"), design.resize);
        form.unload();
    }
}

TEST(WindowFrameTest, aSizedFormThatNobodyPlacedGoesWhereTheWindowManagerPutsNewWindows)
{
    if (needsWindowManager())
        GTEST_SKIP() << "needs a window manager on X11";
    // Others (fluxbox) fill the screen from its top left corner.
    if (!underOpenbox())
        GTEST_SKIP() << "openbox's placement of new windows";
    DesignedForm form([](Form& f) {
        f.setBorderStyle(BorderStyle::FixedDialog);
        f.setWidth(4200);
        f.setHeight(3885);
    });
    form.show();
    QWidget& window = *form.window();
    FrameProperties properties;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return properties.frameExtents(window).size() == 4; }, 10000));
    // openbox puts a new window in the middle of the free room, not in the
    // corner; the toolkit learns the place a little after the frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.left() > 0 && form.top() > 0; }, 5000))
        << form.left() << ", " << form.top();
    EXPECT_EQ(form.width(), 4200);
    form.unload();
}

TEST(WindowFrameTest, anOwnedFormOpensOverItsOwnerAndStaysAboveIt)
{
    if (needsWindowManager())
        GTEST_SKIP() << "needs a window manager on X11";
    DesignedForm owner([](Form& f) { f.move(3000, 2400, 9000, 7500); });
    owner.show();
    DesignedForm owned([](Form& f) {
        f.setBorderStyle(BorderStyle::FixedSingle);
        f.setMinButton(false);
        f.setMaxButton(false);
        f.setWidth(4800);
        f.setHeight(3000);
    });
    owned.show(ShowMode::Modeless, owner);
    FrameProperties properties;
    QWidget& ownerWindow = *owner.window();
    QWidget& ownedWindow = *owned.window();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return properties.frameExtents(ownedWindow).size() == 4; }, 10000));
    EXPECT_EQ(properties.transientFor(ownedWindow), static_cast<std::uint32_t>(ownerWindow.winId()));
    // Nobody placed it: it opens in the middle of its owner, not in a corner.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QPoint offset =
                ownedWindow.frameGeometry().center() - ownerWindow.frameGeometry().center();
            return offset.manhattanLength() < 40;
        },
        5000))
        << "owner " << ownerWindow.frameGeometry().x() << "," << ownerWindow.frameGeometry().y()
        << ", owned " << ownedWindow.frameGeometry().x() << "," << ownedWindow.frameGeometry().y();

    // The owner raised and activated, as a click on it does: the form stays above.
    ownerWindow.raise();
    ownerWindow.activateWindow();
    const auto ownedAbove = [&] {
        const std::vector<std::uint32_t> stack = properties.stacking();
        const auto at = [&](QWidget& w) {
            return std::find(stack.begin(), stack.end(), static_cast<std::uint32_t>(w.winId())) -
                   stack.begin();
        };
        return at(ownerWindow) < static_cast<std::ptrdiff_t>(stack.size()) &&
               at(ownedWindow) < static_cast<std::ptrdiff_t>(stack.size()) &&
               at(ownedWindow) > at(ownerWindow);
    };
    EXPECT_TRUE(QTest::qWaitFor(ownedAbove, 5000));
    owned.unload();
    owner.unload();
}

TEST(WindowFrameTest, aMessageBoxIsAFixedDialogWithACloseBoxAlone)
{
    if (needsWindowManager())
        GTEST_SKIP() << "needs a window manager on X11";
    QtDialogPresenter presenter;
    FrameProperties properties;
    std::set<std::string> actions;
    bool framed = false;
    // The box runs its own loop: it is read and answered from inside it.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                box = candidate;
        }
        if (box == nullptr)
            return;
        framed = QTest::qWaitFor(
            [&] {
                return properties.frameExtents(*box).size() == 4 &&
                       properties.allowedActions(*box).contains("MOVE");
            },
            10000);
        actions = properties.allowedActions(*box);
        box->button(QMessageBox::Ok)->click();
    });
    MsgBoxRequest request;
    request.prompt = QStringLiteral("Link to server is down!");
    request.title = QStringLiteral("Callwright 3.5");
    presenter.messageBox(request);
    ASSERT_TRUE(framed);
    EXPECT_TRUE(actions.contains("CLOSE"));
    EXPECT_FALSE(actions.contains("MINIMIZE"));
    EXPECT_FALSE(actions.contains("MAXIMIZE_HORZ"));
    EXPECT_FALSE(actions.contains("RESIZE"));
}

// What a screener needs of a dialog over the desk, under any window manager:
// a title bar, a close box, the keyboard and a place above the desk. Only
// openbox is told that a dialog without minimise and maximise is a toolbar;
// other window managers read it as a dialog (some give a toolbar no title,
// no focus or no place above its owner).
TEST(WindowFrameTest, aFixedDialogAndAMessageBoxHaveTitleCloseBoxKeyboardAndStayAboveTheDesk)
{
    if (needsWindowManager())
        GTEST_SKIP() << "needs a window manager on X11";
    FrameProperties properties;
    DesignedForm desk([](Form& f) { f.move(1500, 1500, 9000, 7500); });
    desk.show();
    QWidget& deskWindow = *desk.window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return properties.frameExtents(deskWindow).size() == 4; },
                                10000));
    struct Seen {
        bool framed = false;
        std::vector<std::string> types;
        std::vector<std::uint32_t> extents;
        std::set<std::string> actions;
        bool keyboard = false;
        bool aboveTheDesk = false;
    };
    const auto look = [&](QWidget& window) {
        Seen seen;
        seen.framed = QTest::qWaitFor(
            [&] {
                return properties.frameExtents(window).size() == 4 &&
                       properties.allowedActions(window).contains("MOVE");
            },
            10000);
        seen.types = properties.windowTypes(window);
        seen.extents = properties.frameExtents(window);
        seen.actions = properties.allowedActions(window);
        const auto id = static_cast<std::uint32_t>(window.winId());
        seen.keyboard = QTest::qWaitFor(
            [&] { return properties.activeWindow() == id && window.isActiveWindow(); }, 5000);
        seen.aboveTheDesk = QTest::qWaitFor(
            [&] {
                const std::vector<std::uint32_t> stack = properties.stacking();
                const auto at = [&](std::uint32_t w) { return std::find(stack.begin(), stack.end(), w); };
                return at(id) != stack.end() &&
                       at(static_cast<std::uint32_t>(deskWindow.winId())) < at(id);
            },
            5000);
        return seen;
    };
    const auto expectDialog = [](const Seen& seen) {
        ASSERT_TRUE(seen.framed);
        ASSERT_FALSE(seen.types.empty());
        EXPECT_EQ(seen.types.front(), underOpenbox() ? "TOOLBAR" : "DIALOG");
        if (!underOpenbox()) {
            EXPECT_EQ(std::count(seen.types.begin(), seen.types.end(), "TOOLBAR"), 0);
        }
        EXPECT_GT(seen.extents[2], seen.extents[3]) << "no title bar";
        EXPECT_TRUE(seen.actions.contains("CLOSE"));
        EXPECT_FALSE(seen.actions.contains("MINIMIZE"));
        EXPECT_TRUE(seen.keyboard) << "the window manager gave it no focus";
        EXPECT_TRUE(seen.aboveTheDesk);
    };

    const std::function<void(Form&)> styles[] = {
        [](Form& f) { f.setBorderStyle(BorderStyle::FixedDialog); },
        [](Form& f) {
            f.setBorderStyle(BorderStyle::FixedSingle);
            f.setMinButton(false);
            f.setMaxButton(false);
        },
    };
    for (const auto& style : styles) {
        DesignedForm dialog([&](Form& f) {
            style(f);
            f.setWidth(4800);
            f.setHeight(3000);
        });
        dialog.show(ShowMode::Modeless, desk);
        SCOPED_TRACE(dialog.borderStyle() == BorderStyle::FixedDialog ? "fixed dialog"
                                                                        : "fixed single");
        expectDialog(look(*dialog.window()));
        dialog.unload();
    }

    // The box runs its own loop: it is read and answered from inside it.
    Seen box;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible()) {
                box = look(*shown);
                shown->button(QMessageBox::Ok)->click();
            }
        }
    });
    QtDialogPresenter presenter;
    MsgBoxRequest request;
    request.prompt = QStringLiteral("Link to server is down!");
    request.title = QStringLiteral("Callwright 3.5");
    presenter.messageBox(request);
    SCOPED_TRACE("message box");
    expectDialog(box);
    desk.unload();
}

} // namespace
} // namespace forms::testing
