// Loading, unloading and showing forms: load on reference, Load afresh at
// every opening, Unload with Cancel, modal and modeless showing.

#include "tests/platform/forms/FormsTest.h"
#include "tests/platform/forms/PaintedRegions.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace forms::testing {
namespace {

// Counts its own load, unload and deactivate events and takes its answers to the two unload events
// from plain members. A case sets an answer, acts on the form, then reads the counts. Those
// members belong to the object and not to the window, so they keep their values while the form is
// loaded and unloaded around them.
class LoginForm final : public Form {
public:
    LoginForm()
        : Form(QStringLiteral("LoginForm"))
    {
        // The text is copied before unload(), because reading txtPassword afterwards would load
        // the form again and give the empty design text.
        cmdConnect.click = [this] {
            typedPassword = txtPassword.text();
            unload();
        };
        // Hiding leaves the form loaded, which is the difference from cmdConnect that the modal
        // cases rely on.
        cmdCancel.click = [this] {
            hide();
        };
    }

    TextBox txtServer{*this, QStringLiteral("txtServer")};
    TextBox txtPassword{*this, QStringLiteral("txtPassword")};
    CommandButton cmdConnect{*this, QStringLiteral("cmdConnect")};
    CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};
    // design() gives it an interval, so it runs as soon as the form is loaded and has to stop when
    // the form unloads.
    Timer tick{*this, QStringLiteral("tick")};
    // Starts with one element; lines.load(1) adds a second at run time, which unloading must take
    // away again.
    ControlArray<Label> lines{*this, QStringLiteral("lines"), 1};

    int loads = 0;
    int unloads = 0;
    int deactivations = 0;
    // Handed back by every onUnload(): 0 lets the unload go on, 1 refuses it.
    int cancelUnload = 0;
    std::vector<UnloadMode> queryModes;
    // Used only for UnloadMode::FormControlMenu, so a refusal set here does not stop an unload()
    // called from code.
    int cancelQueryFromCloseBox = 0;
    bool unloadItselfInLoad = false;
    QString typedPassword; // a module-level variable: outlives unloading

protected:
    // Sets the values that each load starts from. txtPassword gets no text here, so it reads as
    // empty after every fresh load.
    void design() override
    {
        setCaption(QStringLiteral("Callwright 3.5"));
        txtServer.setText(QStringLiteral("design"));
        txtPassword.setPasswordChar(QStringLiteral("*"));
        cmdConnect.setCaption(QStringLiteral("Connect"));
        tick.setInterval(100);
    }
    void onLoad() override
    {
        // Counted before the form may unload itself, so a load that ends at once still shows up as
        // 1.
        ++loads;
        if (unloadItselfInLoad)
            unload();
    }
    void onQueryUnload(int& cancel, UnloadMode mode) override
    {
        // Recorded before the answer is given, so refused attempts are listed too. For modes other
        // than the close box, cancel keeps the value it came in with.
        queryModes.push_back(mode);
        if (mode == UnloadMode::FormControlMenu)
            cancel = cancelQueryFromCloseBox;
    }
    void onUnload(int& cancel) override
    {
        // Counts attempts, not successes: one refused unload followed by one that goes through
        // gives 2.
        ++unloads;
        cancel = cancelUnload;
    }
    void onDeactivate() override { ++deactivations; }
};

// A form whose design sets the window's frame and buttons.
class StyledForm final : public Form {
public:
    // The function is only stored here. design() runs it when the form loads, so whatever it
    // refers to must still exist at that time.
    explicit StyledForm(std::function<void(Form&)> style)
        : Form(QStringLiteral("frmStyled"))
        , m_style(std::move(style))
    {
    }

protected:
    void design() override { m_style(*this); }

private:
    std::function<void(Form&)> m_style;
};

class FormLifecycleTest : public FormsTest {};

TEST_F(FormLifecycleTest, touchingAControlLoadsTheFormHiddenAndRunsLoadOnce)
{
    LoginForm form;
    // Asking isLoaded() does not load the form; reading a control's text on the next line does.
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.txtServer.text(), QStringLiteral("design"));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.loads, 1);
    EXPECT_FALSE(form.isVisible());
    form.txtServer.setText(QStringLiteral("again"));
    EXPECT_EQ(form.loads, 1);
}

TEST_F(FormLifecycleTest, deactivateRunsWhenAnotherWindowBecomesTheActiveOne)
{
    LoginForm first;
    LoginForm second;
    // Activation reaches a window through events, so this pumps them until the window is active,
    // for at most 100 passes. Returning the final state turns a window that never becomes active
    // into a failed assertion instead of an endless loop.
    const auto waitForActive = [](LoginForm& form) {
        for (int pass = 0; pass < 100 && !form.window()->isActiveWindow(); ++pass)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return form.window()->isActiveWindow();
    };
    first.show();
    ASSERT_TRUE(waitForActive(first));
    EXPECT_EQ(first.deactivations, 0);
    second.show();
    ASSERT_TRUE(waitForActive(second));
    // Only the form that lost the activation is told: first goes from 0 to 1 while second, now
    // active, stays at 0.
    EXPECT_EQ(first.deactivations, 1);
    EXPECT_EQ(second.deactivations, 0);
}

TEST_F(FormLifecycleTest, everyLoadStartsFromTheDesignValuesButMembersOutliveUnloading)
{
    LoginForm form;
    form.txtServer.setText(QStringLiteral("typed"));
    form.txtPassword.setText(QStringLiteral("secret"));
    form.cmdConnect.setValue(true); // saves the password, unloads
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.typedPassword, QStringLiteral("secret"));

    // This read loads the form a second time, the first load having come from setting txtServer
    // above. Hence the design text here and the count of 2 below.
    EXPECT_EQ(form.txtServer.text(), QStringLiteral("design"));
    EXPECT_EQ(form.txtPassword.text(), QString());
    EXPECT_EQ(form.loads, 2);
}

TEST_F(FormLifecycleTest, unloadCancelledByTheUnloadEventKeepsTheFormShown)
{
    LoginForm form;
    form.show();
    form.cancelUnload = 1;
    // unload() returns false when the event refuses, and the form stays both loaded and visible.
    EXPECT_FALSE(form.unload());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    form.cancelUnload = 0;
    EXPECT_TRUE(form.unload());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.unloads, 2);
}

TEST_F(FormLifecycleTest, closingTheWindowRunsUnloadAndCancelKeepsItOpen)
{
    LoginForm form;
    form.show();
    // A refused close leaves the window in place, so the same pointer serves for both attempts.
    QWidget* window = form.window();
    form.cancelUnload = 1;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.unloads, 1);

    form.cancelUnload = 0;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.unloads, 2);
}

TEST_F(FormLifecycleTest, queryUnloadTellsTheCloseBoxFromCodeAndItsCancelKeepsTheForm)
{
    LoginForm form;
    form.show();
    form.cancelQueryFromCloseBox = 1;
    EXPECT_FALSE(form.window()->close());
    EXPECT_TRUE(form.isVisible());
    // QueryUnload comes before Unload; a refusal there ends the attempt, and onUnload() is not
    // reached.
    EXPECT_EQ(form.unloads, 0);
    // cancelQueryFromCloseBox is still 1, but the mode is now FormCode, so this unload goes
    // through.
    EXPECT_TRUE(form.unload());
    EXPECT_EQ(form.queryModes,
              (std::vector<UnloadMode>{UnloadMode::FormControlMenu, UnloadMode::FormCode}));
    EXPECT_EQ(form.unloads, 1);

    form.show();
    form.cancelQueryFromCloseBox = 0;
    EXPECT_TRUE(form.window()->close());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.queryModes.back(), UnloadMode::FormControlMenu);
}

TEST_F(FormLifecycleTest, unloadingAFormThatIsNotLoadedRunsNothing)
{
    LoginForm form;
    // Nothing to unload counts as success, and the call must not load the form just to unload it.
    EXPECT_TRUE(form.unload());
    EXPECT_EQ(form.loads, 0);
    EXPECT_EQ(form.unloads, 0);
}

TEST_F(FormLifecycleTest, refreshPaintsAShownFormBeforeItReturns)
{
    LoginForm form;
    form.show();
    PaintedRegions painted(form.window());
    // No events are pumped between this call and the checks, so the painting has to happen inside
    // refresh() itself.
    form.refresh();
    EXPECT_FALSE(painted.inWindow().isEmpty());
    EXPECT_TRUE(form.window()->windowHandle()->isExposed());
}

TEST_F(FormLifecycleTest, refreshLoadsAHiddenFormWithoutShowingIt)
{
    LoginForm form;
    form.refresh();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormLifecycleTest, aFormThatUnloadsItselfInLoadIsNotShown)
{
    LoginForm form;
    form.unloadItselfInLoad = true;
    // show() loads the form first, and Load unloads it again. show() must then give up: a count of
    // 1 proves that it did not load the form a second time.
    form.show();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.loads, 1);
}

TEST_F(FormLifecycleTest, modalShowReturnsWhenTheFormUnloadsAndTheFormIsShownMeanwhile)
{
    LoginForm form;
    bool visibleInside = false;
    // The answer is scripted before the modal show, because show() does not return until the form
    // is unloaded or hidden. The function plays the user while the form is up; visibleInside stays
    // false if it is never run.
    dialogs().answerModal([&](Form& shown) {
        visibleInside = shown.isVisible() && shown.isShownModally();
        form.txtPassword.setText(QStringLiteral("pw"));
        form.cmdConnect.setValue(true);
    });
    form.show(ShowMode::Modal);
    EXPECT_TRUE(visibleInside);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.typedPassword, QStringLiteral("pw"));
}

TEST_F(FormLifecycleTest, modalShowReturnsWhenTheFormIsHidden)
{
    LoginForm form;
    // Cancel only hides the form, so the modal show ends with the form still loaded and no longer
    // marked as modal.
    dialogs().answerModal([&](Form&) { form.cmdCancel.setValue(true); });
    form.show(ShowMode::Modal);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isShownModally());
}

TEST_F(FormLifecycleTest, theRealModalLoopRunsEventsAndEndsWhenTheFormUnloads)
{
    setDialogPresenter(nullptr); // the Qt presenter: a real nested loop
    LoginForm form;
    bool ranInside = false;
    // A queued call waits for an event loop, and the next one to run is the loop inside the modal
    // show. A direct call would press Connect before the form was shown, leaving nothing to end
    // the loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            ranInside = form.isShownModally();
            form.cmdConnect.setValue(true);
        },
        Qt::QueuedConnection);
    form.show(ShowMode::Modal);
    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(FormLifecycleTest, showingAVisibleFormModallyIsError400)
{
    LoginForm form;
    form.show();
    try {
        form.show(ShowMode::Modal);
        // Reached only if the second show() returns without throwing.
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errors::FormAlreadyDisplayed);
    }
}

TEST_F(FormLifecycleTest, showingAnOpenFormAgainKeepsTheSameInstanceWithoutANewLoad)
{
    LoginForm form;
    form.show();
    // The text tells the two outcomes apart: a fresh load would bring back "design".
    form.txtServer.setText(QStringLiteral("kept"));
    form.show();
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.txtServer.text(), QStringLiteral("kept"));
}

TEST_F(FormLifecycleTest, unloadingStopsTheFormsTimersAndRemovesRunTimeElements)
{
    LoginForm form;
    // This also loads the form, which is why the timer is found running on the next line.
    form.lines.load(1);
    EXPECT_TRUE(form.tick.isRunning());
    EXPECT_EQ(form.lines.count(), 2);
    form.unload();
    EXPECT_FALSE(form.tick.isRunning());
    EXPECT_EQ(clock().activeTimers(), 0);
    EXPECT_EQ(form.lines.count(), 1);
}

TEST_F(FormLifecycleTest, loadedFormsListsWhatIsLoaded)
{
    LoginForm first;
    LoginForm second;
    first.load();
    second.load();
    // The comparison covers the order too: forms are listed as they were loaded.
    EXPECT_EQ(loadedForms(), (std::vector<Form*>{&first, &second}));
    first.unload();
    EXPECT_EQ(loadedForms(), (std::vector<Form*>{&second}));
}

TEST_F(FormLifecycleTest, borderStyleControlBoxAndTaskBarFlagShapeTheWindow)
{
    // One form style with the window it must give. fixedSize means equal minimum and maximum
    // sizes, and minMax stands for both buttons, which the cases switch together.
    struct Case {
        const char* form;
        std::function<void(Form&)> style;
        bool fixedSize;
        bool closeBox;
        bool minMax;
        bool inTaskbar;
        bool frame;
    };
    const auto noMinMax = [](Form& f) {
        f.setMinButton(false);
        f.setMaxButton(false);
    };
    // Each row changes only what differs from a plain sizable form. The last row shows that
    // BorderStyle::None takes the close, minimize and maximize buttons away by itself, yet does
    // not fix the size.
    const Case cases[] = {
        {"a sizable form", [](Form&) {}, false, true, true, true, true},
        {"frmConnectServer",
         [&](Form& f) {
             f.setBorderStyle(BorderStyle::FixedSingle);
             f.setControlBox(false);
             noMinMax(f);
         },
         true, false, false, true, true},
        {"frmWaitForShow",
         [&](Form& f) {
             f.setBorderStyle(BorderStyle::FixedSingle);
             f.setControlBox(false);
             noMinMax(f);
             f.setShowInTaskbar(false);
         },
         true, false, false, false, true},
        {"frmAbout",
         [&](Form& f) {
             f.setBorderStyle(BorderStyle::FixedDialog);
             noMinMax(f);
             f.setShowInTaskbar(false);
         },
         true, true, false, false, true},
        {"LoginForm", [](Form& f) { f.setShowInTaskbar(false); }, false, true, true, false, true},
        {"no border", [](Form& f) { f.setBorderStyle(BorderStyle::None); }, false, false, false,
         true, false},
    };
    for (const Case& c : cases) {
        // Each row gets a new form, so no setting carries over from the row before.
        StyledForm form(c.style);
        form.show();
        const QWidget* window = form.window();
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(window->minimumSize() == window->maximumSize(), c.fixedSize) << c.form;
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeBox) << c.form;
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minMax) << c.form;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.minMax) << c.form;
        // The window system keeps tool windows out of the task bar.
        EXPECT_EQ(window->windowType() != Qt::Tool, c.inTaskbar) << c.form;
        EXPECT_EQ(!flags.testFlag(Qt::FramelessWindowHint), c.frame) << c.form;
        form.unload();
    }
}

} // namespace
} // namespace forms::testing
