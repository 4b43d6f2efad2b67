// What crosses into the GUI thread: message boxes of other threads (the link
// control's) and calls marshalled into the GUI thread's apartment. Neither
// runs anywhere but on the GUI thread, and only while it handles events.

#include "tests/platform/forms/FormsTest.h"

#include "platform/com/Apartment.h"
#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Marshal.h"
#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessagePump.h"
#include "platform/forms/QtMessageBoxPresenter.h"
#include "platform/forms/RichTextBox.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace forms::testing {
namespace {

// Wakes the GUI thread's wait after another thread has changed what it waits for.
void wakeGuiThread()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

class CrossThreadTest : public FormsTest {};

TEST_F(CrossThreadTest, aBoxFromAnotherThreadIsShownOnTheGuiThreadAndItsAnswerGoesBack)
{
    QtMessageBoxPresenter presenter;
    bool shownOnGuiThread = false;
    dialogs().answerMessageBox([&](const MsgBoxRequest& request) {
        shownOnGuiThread = onGuiThread();
        EXPECT_EQ(request.prompt, QStringLiteral("Send failed!"));
        EXPECT_EQ(request.title, QStringLiteral("Linkbox2 Internal Error"));
        EXPECT_EQ(request.buttons, MsgBoxButtons::YesNo);
        EXPECT_EQ(request.icon, MsgBoxIcon::Critical);
        return MsgBoxResult::No;
    });
    std::atomic<int> answer{0};
    std::thread linkThread([&] {
        answer = presenter.present({"Send failed!", "Linkbox2 Internal Error",
                                    win32::MB_YESNO | win32::MB_ICONERROR});
        wakeGuiThread();
    });
    waitUntil([&] { return answer != 0; });
    linkThread.join();
    EXPECT_EQ(answer, win32::IDNO);
    EXPECT_TRUE(shownOnGuiThread);
}

TEST_F(CrossThreadTest, aBoxTheGuiThreadDoesNotTakeUpInTimeIsWithdrawnWithItsDefaultAnswer)
{
    QtMessageBoxPresenter presenter(std::chrono::milliseconds(20));
    int answer = 0;
    // The GUI thread blocks in join without pumping, as in a call that waits for that thread.
    std::thread linkThread([&] {
        answer = presenter.present({"Lost", "", win32::MB_YESNO | win32::MB_DEFBUTTON2});
    });
    linkThread.join();
    EXPECT_EQ(answer, win32::IDNO);
    DoEvents(); // the withdrawn request comes to nothing
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

TEST_F(CrossThreadTest, aBoxOfTheGuiThreadItselfIsShownAtOnceWithTheDefaultCaption)
{
    QtMessageBoxPresenter presenter;
    dialogs().answerMessageBox(MsgBoxResult::Ok);
    EXPECT_EQ(presenter.present({"Internal", "", win32::MB_OK}), win32::IDOK);
    EXPECT_EQ(dialogs().messageBoxes().front().title, QStringLiteral("Error"));
}

TEST_F(CrossThreadTest, aBoxNotWaitedForShowsOnceTheGuiThreadHandlesEventsAndAnswersThen)
{
    QtMessageBoxPresenter presenter;
    std::vector<QString> shown;
    dialogs().answerMessageBox([&](const MsgBoxRequest& request) {
        shown.push_back(request.prompt);
        return MsgBoxResult::Ok;
    });
    int answer = 0;
    presenter.presentWithoutWaiting({"Message index is not recognized!", "", win32::MB_OK},
                                    [&](int given) { answer = given; });
    // The caller went on before the box showed.
    EXPECT_TRUE(shown.empty());

    waitUntil([&] { return answer != 0; });
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Message index is not recognized!")});
    EXPECT_EQ(answer, win32::IDOK);
}

TEST_F(CrossThreadTest, theInstalledPresenterTakesTheBoxesOfWin32MessageBox)
{
    installQtMessageBoxPresenter();
    dialogs().answerMessageBox(MsgBoxResult::Cancel);
    std::atomic<int> answer{0};
    std::thread linkThread([&] {
        answer = win32::MessageBox("Retry?", "Linkbox2 Internal Error", win32::MB_OKCANCEL);
        wakeGuiThread();
    });
    waitUntil([&] { return answer != 0; });
    linkThread.join();
    win32::setMessageBoxPresenter(nullptr);
    EXPECT_EQ(answer, win32::IDCANCEL);
}

TEST_F(CrossThreadTest, theDefaultAnswerOfABoxIsItsDefaultButton)
{
    struct Case {
        UINT type;
        int answer;
    };
    for (const Case c : {Case{win32::MB_OK, win32::IDOK}, Case{win32::MB_YESNO, win32::IDYES},
                         Case{win32::MB_YESNO | win32::MB_DEFBUTTON2, win32::IDNO},
                         Case{win32::MB_YESNOCANCEL | win32::MB_DEFBUTTON3, win32::IDCANCEL},
                         Case{win32::MB_OKCANCEL | win32::MB_DEFBUTTON2, win32::IDCANCEL}})
        EXPECT_EQ(unansweredResult(c.type), c.answer) << c.type;
}

// An object of the GUI thread's apartment that notes the thread of each call.
class Recorder final : public com::ComObject<IDispatch> {
public:
    HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        {
            const std::lock_guard lock(mutex);
            calls.emplace_back(member, onGuiThread());
            const auto busyUntil = std::chrono::steady_clock::now() + workPerCall;
            while (std::chrono::steady_clock::now() < busyUntil) {
            }
        }
        if (onCall)
            onCall();
        return S_OK;
    }
    // Time each call keeps the GUI thread busy.
    std::chrono::microseconds workPerCall{0};
    // What each call does besides, on the GUI thread.
    std::function<void()> onCall;
    std::mutex mutex;
    std::vector<std::pair<DISPID, bool>> calls;
};

// A thread of its own apartment that calls the recorder through a marshalled
// pointer, each call once the last one has returned, until it has made them
// all or is asked to stop.
class RemoteCaller {
public:
    RemoteCaller(IStream* stream, int callCount)
        : m_thread([this, stream, callCount] {
            CoInitialize();
            {
                com::ComPtr<IDispatch> proxy;
                if (CoGetInterfaceAndReleaseStream(stream, IDispatch::iid, proxy.putVoid()) == S_OK) {
                    for (int i = 1; i <= callCount && !stopRequested; ++i) {
                        DISPPARAMS none{nullptr, nullptr, 0, 0};
                        results.push_back(proxy->Invoke(i, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                        &none, nullptr, nullptr, nullptr));
                    }
                }
            }
            CoUninitialize();
            done = true;
            wakeGuiThread();
        })
    {
    }
    ~RemoteCaller() { m_thread.join(); }
    RemoteCaller(const RemoteCaller&) = delete;
    RemoteCaller& operator=(const RemoteCaller&) = delete;

    std::atomic<bool> stopRequested{false};
    std::atomic<bool> done{false};
    std::vector<HRESULT> results;

private:
    std::thread m_thread;
};

class ApartmentHookTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        ASSERT_EQ(CoInitialize(), S_OK);
        installApartmentHook();
    }
    void TearDown() override
    {
        removeApartmentHook();
        recorder.reset();
        CoUninitialize();
        FormsTest::TearDown();
    }
    IStream* marshalRecorder()
    {
        com::ComPtr<IStream> stream;
        EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(IDispatch::iid, recorder.get(), stream.put()), S_OK);
        return stream.detach();
    }

    com::ComPtr<Recorder> recorder = com::makeComObject<Recorder>();
};

TEST_F(ApartmentHookTest, callsFromAnotherThreadRunOnTheGuiThreadWhileItWaits)
{
    RemoteCaller caller(marshalRecorder(), 3);
    waitUntil([&] { return caller.done.load(); });
    EXPECT_EQ(caller.results, (std::vector<HRESULT>{S_OK, S_OK, S_OK}));
    EXPECT_EQ(recorder->calls, (std::vector<std::pair<DISPID, bool>>{{1, true}, {2, true}, {3, true}}));
}

TEST_F(ApartmentHookTest, threadsThatQueueCallAfterCallLeaveRoomForTheGuiThreadsOwnEvents)
{
    // Calls that keep the GUI thread busy for longer than a caller takes to
    // queue its next one: there is always one queued, for seconds.
    recorder->workPerCall = std::chrono::microseconds(50);
    std::vector<std::unique_ptr<RemoteCaller>> callers;
    for (int i = 0; i < 8; ++i)
        callers.push_back(std::make_unique<RemoteCaller>(marshalRecorder(), 3'000));
    waitUntil([&] { return recorder->calls.size() >= 100; });
    // This runs as soon as the GUI thread gives its events a turn.
    bool stopped = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            for (auto& caller : callers)
                caller->stopRequested = true;
            stopped = true;
        },
        Qt::QueuedConnection);
    waitUntil([&] { return stopped; });
    for (auto& caller : callers)
        waitUntil([&] { return caller->done.load(); });
    // A few milliseconds' worth of the 24,000 calls: the GUI thread's events
    // came between runs of calls, not after them all nor behind a pile of
    // pumps posted meanwhile.
    EXPECT_LT(recorder->calls.size(), 1'000u);
    EXPECT_TRUE(std::ranges::all_of(recorder->calls, [](const auto& call) { return call.second; }));
}

TEST_F(ApartmentHookTest, workThatACallLeavesRunsOnceForEachOwnerAsTheCallsEndNotATurnLater)
{
    int box = 0;
    int grid = 0;
    int goneBeforeTheEnd = 0;
    std::vector<QString> order;
    EXPECT_FALSE(runWhenApartmentCallsEnd(&box, [&] { order.push_back(QStringLiteral("no call")); }));
    recorder->onCall = [&] {
        QTimer::singleShot(0, [&] { order.push_back(QStringLiteral("next turn")); });
        EXPECT_TRUE(runWhenApartmentCallsEnd(&box, [&] { order.push_back(QStringLiteral("box")); }));
        EXPECT_TRUE(runWhenApartmentCallsEnd(&grid, [&] { order.push_back(QStringLiteral("grid")); }));
        EXPECT_TRUE(runWhenApartmentCallsEnd(&goneBeforeTheEnd, [&] { order.push_back(QStringLiteral("gone")); }));
        EXPECT_TRUE(runWhenApartmentCallsEnd(&box, [&] { order.push_back(QStringLiteral("box again")); }));
        dropApartmentCallsEndWork(&goneBeforeTheEnd);
        order.push_back(QStringLiteral("call"));
    };
    RemoteCaller caller(marshalRecorder(), 1);
    waitUntil([&] { return caller.done.load() && order.size() >= 4; });
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("call"), QStringLiteral("box"),
                                           QStringLiteral("grid"), QStringLiteral("next turn")}));
    EXPECT_FALSE(runWhenApartmentCallsEnd(&box, [] {}));
}

TEST_F(ApartmentHookTest, aLineThatACallAddsToARichTextBoxShowsAsTheCallsEnd)
{
    class History final : public Form {
    public:
        History()
            : Form(QStringLiteral("frmScora"))
        {
        }
        RichTextBox MessageWindow{*this, QStringLiteral("MessageWindow")};

    protected:
        void design() override { MessageWindow.move(0, 0, 4000, 2000); }
    } history;
    history.show();
    const auto shown = [&] {
        return static_cast<QPlainTextEdit*>(history.MessageWindow.widget())->toPlainText();
    };
    QString shownOnTheNextTurn = QStringLiteral("not yet");
    recorder->onCall = [&] {
        QTimer::singleShot(0, [&] { shownOnTheNextTurn = shown(); });
        history.MessageWindow.appendText(QStringLiteral("bob> hello\r\n"), false, RGB(0, 0, 0));
    };
    RemoteCaller caller(marshalRecorder(), 1);
    waitUntil([&] { return caller.done.load() && shownOnTheNextTurn != QStringLiteral("not yet"); });
    EXPECT_EQ(shownOnTheNextTurn, QStringLiteral("bob> hello\n"));
}

TEST_F(ApartmentHookTest, callsRunInsideAModalFormsLoop)
{
    setDialogPresenter(nullptr); // the real nested loop
    class Dialog final : public Form {
    public:
        Dialog()
            : Form(QStringLiteral("LoginForm"))
        {
        }
    } dialog;
    std::unique_ptr<RemoteCaller> caller;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            caller = std::make_unique<RemoteCaller>(marshalRecorder(), 1);
            // Closes the dialog once the call has come through.
            waitUntil([&] { return caller->done.load(); });
            dialog.unload();
        },
        Qt::QueuedConnection);
    dialog.show(ShowMode::Modal);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_TRUE(recorder->calls.front().second);
    caller.reset();
}

} // namespace
} // namespace forms::testing
