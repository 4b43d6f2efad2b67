// DoEvents, waits that pump until a flag, the program's run, and the end of
// the process with an exit code.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/MessagePump.h"
#include "platform/forms/Program.h"
#include "platform/forms/UnhandledError.h"

#include <QCoreApplication>

namespace forms::testing {
namespace {

// Work is queued on the application object, never run at once, and comes up in the order posted
// when somebody pumps. Lambdas that capture locals by reference must have run before those locals
// go.
void post(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

class StartForm final : public Form {
public:
    StartForm()
        : Form(QStringLiteral("frmScora"))
    {
    }
    // Has to be set before runStartupForm, which triggers the load.
    bool failInLoad = false;

protected:
    void onLoad() override
    {
        // The literal exceeds the largest 32-bit signed value, hence the cast here and in the
        // check: 2147500037 becomes -2147467259.
        if (failInLoad)
            raiseError(static_cast<std::int32_t>(0x80004005u), QStringLiteral("Unspecified error"));
    }
};

class MessagePumpTest : public FormsTest {};

TEST_F(MessagePumpTest, doEventsRunsWhatIsWaitingAndReturns)
{
    int ran = 0;
    post([&] { ++ran; });
    post([&] { ++ran; });
    DoEvents();
    EXPECT_EQ(ran, 2);
}

TEST_F(MessagePumpTest, aWaitPumpsUntilAHandlerSetsItsFlag)
{
    bool listed = false;
    int otherHandlers = 0;
    // Posted ahead of the flag's handler, so it runs first: the wait serves unrelated handlers on
    // its way and the count is 1 when it ends.
    post([&] { ++otherHandlers; });
    post([&] { listed = true; });
    waitUntil([&] { return listed; });
    EXPECT_TRUE(listed);
    EXPECT_EQ(otherHandlers, 1);
}

TEST_F(MessagePumpTest, waitsNestAndAHandlerInsideAWaitMayWaitItself)
{
    std::vector<QString> order;
    bool attached = false;
    bool passive = false;
    post([&] {
        // SendError 7002 inside the attach wait runs the passive attach with its own wait.
        order.push_back(QStringLiteral("inner wait begins"));
        // Posted from within a handler the outer wait is running, so it is the inner wait that
        // must pump it. attached is set after the inner wait has ended, which fixes the order: the
        // outer wait cannot finish first.
        post([&] { passive = true; });
        waitUntil([&] { return passive; });
        order.push_back(QStringLiteral("inner wait ends"));
        attached = true;
    });
    waitUntil([&] { return attached; });
    order.push_back(QStringLiteral("outer wait ends"));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("inner wait begins"), QStringLiteral("inner wait ends"),
                                           QStringLiteral("outer wait ends")}));
}

TEST_F(MessagePumpTest, aWaitWhoseFlagIsSetAlreadyRunsNothing)
{
    bool ran = false;
    post([&] { ran = true; });
    // The condition is tested before any pumping, so the queued work stays queued.
    waitUntil([] { return true; });
    EXPECT_FALSE(ran);
    // Runs the leftover lambda while ran still exists; left in the queue, it would later write to
    // a dead local.
    DoEvents();
}

TEST_F(MessagePumpTest, exitProcessEndsAtOnceWithTheCode)
{
    // EXPECT_EXIT runs the statement in a child process, so the test program survives and can
    // check a second code.
    EXPECT_EXIT(ExitProcess(1), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(ExitProcess(0), ::testing::ExitedWithCode(0), "");
}

TEST_F(MessagePumpTest, theProgramRunsUntilItsLastFormUnloads)
{
    StartForm main;
    // Queued before the start because runStartupForm blocks until the form is gone; the unload
    // runs from its loop and makes it return 0.
    post([&] { main.unload(); });
    EXPECT_EQ(runStartupForm(main), 0);
    EXPECT_FALSE(main.isLoaded());
}

TEST_F(MessagePumpTest, anUntrappedErrorInTheStartUpFormsLoadIsFatal)
{
    StartForm main;
    main.failInLoad = true;
    EXPECT_EQ(runStartupForm(main), ExitCodeAfterFatalError);
    // In this fixture the error is collected rather than ending the process, which lets the test
    // inspect its number and then empty the list.
    ASSERT_EQ(unhandledErrors().size(), 1u);
    EXPECT_EQ(unhandledErrors().front().number(), static_cast<std::int32_t>(0x80004005u));
    unhandledErrors().clear();
    main.unload();
}

TEST_F(MessagePumpTest, theFatalMessageIsTheRunTimesAndTheProcessEnds)
{
    // An empty handler replaces the collecting one, so the report takes its fatal path: message,
    // then exit. The last argument of EXPECT_EXIT is a pattern looked for in the child's standard
    // error.
    setUnhandledErrorHandler({});
    dialogs().answerMessageBox(MsgBoxResult::Ok);
    EXPECT_EXIT(reportUnhandledError(RuntimeError(errors::Overflow)),
                ::testing::ExitedWithCode(ExitCodeAfterFatalError), "Run-time error 6");
    // The statement ran in a child process; this one still holds the answer.
    MsgBox(QStringLiteral("used"));
}

} // namespace
} // namespace forms::testing
