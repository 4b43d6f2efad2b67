// The end of the user's session: every form unloads through its Unload, the
// newest first, whether the session manager or a termination signal says so.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/MessagePump.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/SessionEnd.h"
#include "platform/win32/ProcessEnd.h"

#include <QCoreApplication>

#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace forms::testing {
namespace {

class RecordingForm final : public Form {
public:
    RecordingForm(QString name, std::vector<QString>& unloads)
        : Form(std::move(name))
        , m_unloads(unloads) {}
    bool refuse = false;
    // Run by the Load (a start-up road that waits for its user).
    std::function<void()> loading;
    // The answer of a question the Unload asks, when it asks one.
    std::optional<MsgBoxResult> answer;
    bool asks = false;

protected:
    void onLoad() override {
        if (loading)
            loading();
    }
    void onUnload(int& cancel) override {
        m_unloads.push_back(name());
        if (asks)
            answer = MsgBox(QStringLiteral("Do you want to save current settings?"),
                            MsgBoxButtons::YesNo);
        if (refuse)
            cancel = 1;
    }

private:
    std::vector<QString>& m_unloads;
};

class SessionEndTest : public FormsTest {};

TEST_F(SessionEndTest, everyFormUnloadsNewestFirstAndARefusalKeepsThatOneLoaded) {
    std::vector<QString> unloads;
    RecordingForm main(QStringLiteral("frmScora"), unloads);
    RecordingForm editor(QStringLiteral("ShowScheduler"), unloads);
    RecordingForm viewer(QStringLiteral("CallerDataViewer"), unloads);
    main.load();
    editor.load();
    viewer.load();
    editor.refuse = true;

    EXPECT_FALSE(unloadAllForms());
    EXPECT_EQ(unloads,
              (std::vector<QString>{QStringLiteral("CallerDataViewer"),
                                    QStringLiteral("ShowScheduler"), QStringLiteral("frmScora")}));
    EXPECT_EQ(loadedForms(), std::vector<Form*>{&editor});

    editor.refuse = false;
    EXPECT_TRUE(unloadAllForms());
}

TEST_F(SessionEndTest, aTerminationSignalUnloadsTheFormsAndEndsTheMessageLoop) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        std::vector<QString> unloads;
        RecordingForm main(QStringLiteral("frmScora"), unloads);
        RecordingForm dialog(QStringLiteral("frmHeartBeat"), unloads);
        main.show();
        dialog.show();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [signal] { std::raise(signal); }, Qt::QueuedConnection);

        EXPECT_EQ(runMessageLoop(), 0);
        EXPECT_EQ(unloads, (std::vector<QString>{QStringLiteral("frmHeartBeat"),
                                                 QStringLiteral("frmScora")}));
        // Outside the loop the signal is the system's again.
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
}

TEST_F(SessionEndTest, aTerminationSignalWhileTheStartupFormLoadsUnloadsIt) {
    std::vector<QString> unloads;
    RecordingForm main(QStringLiteral("frmScora"), unloads);
    RecordingForm prompt(QStringLiteral("frmShowLogin"), unloads);
    main.loading = [&] {
        prompt.load();
        std::raise(SIGTERM);
        waitUntil([&] { return !prompt.isLoaded(); });
    };

    EXPECT_EQ(runStartupForm(main), 0);
    EXPECT_EQ(unloads,
              (std::vector<QString>{QStringLiteral("frmShowLogin"), QStringLiteral("frmScora")}));
    EXPECT_TRUE(loadedForms().empty());
}

TEST_F(SessionEndTest, aSignalsEndAnswersTheUnloadsQuestionWithoutShowingIt) {
    std::vector<QString> unloads;
    RecordingForm main(QStringLiteral("frmScora"), unloads);
    main.asks = true;
    main.refuse = true;
    main.load();
    const SessionEndWatch watch;
    std::raise(SIGTERM);
    waitUntil([&] { return main.answer.has_value(); });

    // No scripted answer: a box shown would fail the test. The answer is the
    // one that changes nothing.
    EXPECT_EQ(main.answer, MsgBoxResult::No);
    EXPECT_TRUE(dialogs().messageBoxes().empty());

    // The form stayed, with its user: its boxes show again.
    main.answer.reset();
    dialogs().answerMessageBox(MsgBoxResult::Yes);
    main.unload();
    EXPECT_EQ(main.answer, MsgBoxResult::Yes);
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
    main.refuse = false;
    main.asks = false;
    main.unload();
}

TEST_F(SessionEndTest, aSignalEndsAWaitThatHandlesNoMessagesAheadOfTheUnload) {
    std::vector<QString> unloads;
    RecordingForm main(QStringLiteral("frmScora"), unloads);
    main.load();
    const SessionEndWatch watch;
    // The GUI thread waits without handling messages (as a blocking call
    // would) while the signal comes from elsewhere.
    std::thread signaller([] { std::raise(SIGTERM); });
    const win32::WaitResult waited = win32::processEndRequested().wait(10000);
    signaller.join();

    EXPECT_EQ(waited, win32::WaitResult::Signaled);
    // The unload needs the event loop; meanwhile nobody is there to answer a box.
    EXPECT_TRUE(main.isLoaded());
    EXPECT_EQ(MsgBox(QStringLiteral("A connection to the server could not be established!")),
              MsgBoxResult::Ok);
    EXPECT_TRUE(dialogs().messageBoxes().empty());
    waitUntil([&] { return !main.isLoaded(); });
    EXPECT_EQ(unloads, std::vector<QString>{QStringLiteral("frmScora")});
    // Acted on: a later wait waits again.
    EXPECT_FALSE(win32::processEndRequested().isSet());
}

TEST_F(SessionEndTest, aWatchInsideAnotherLeavesTheSignalsToTheOuterOne) {
    std::vector<QString> unloads;
    RecordingForm main(QStringLiteral("frmScora"), unloads);
    main.load();
    const SessionEndWatch outer;
    { const SessionEndWatch inner; }
    std::raise(SIGTERM);
    waitUntil([&] { return !main.isLoaded(); });
    EXPECT_EQ(unloads, std::vector<QString>{QStringLiteral("frmScora")});
}

} // namespace
} // namespace forms::testing
