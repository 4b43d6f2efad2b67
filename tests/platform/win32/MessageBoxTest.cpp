/*
 * Checks which button a message box answers with, and how the replaceable presenter behind
 * MessageBox() is used. A request goes to the presenter installed at that moment: a recorder with
 * scripted answers, one that blocks, or by default one writing to stderr. The presenter is
 * process-wide, so the fixture puts the default back after each test. The last test swaps
 * presenters while a box is open and follows the lifetime of the one replaced.
 */
#include "platform/win32/MessageBox.h"

#include "platform/win32/Event.h"

#include <gtest/gtest.h>

#include <thread>

namespace win32 {
namespace {

// Upper limit for waits between threads, so that a failing test ends instead of hanging.
constexpr DWORD s_boundMs = 10'000;

struct DefaultCase {
    UINT type;
    int answer;
};

class DefaultAnswerTest : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultAnswerTest, isTheDefaultButtonOfTheButtonSet) {
    EXPECT_EQ(defaultAnswer(GetParam().type), GetParam().answer);
}

// The default button counts by position in its set: abort, retry, ignore makes MB_DEFBUTTON2
// answer IDRETRY. The same flag gives IDCANCEL for OK and cancel, and IDNO for yes and no.
INSTANTIATE_TEST_SUITE_P(
    ButtonSets, DefaultAnswerTest,
    testing::Values(DefaultCase{MB_OK, IDOK}, DefaultCase{MB_OKCANCEL, IDOK},
                    DefaultCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                    DefaultCase{MB_ABORTRETRYIGNORE, IDABORT},
                    DefaultCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                    DefaultCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
                    DefaultCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                    DefaultCase{MB_YESNO, IDYES}, DefaultCase{MB_YESNO | MB_DEFBUTTON2, IDNO},
                    DefaultCase{MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
                    // Icons and modality do not change the answer.
                    DefaultCase{MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2 | MB_SYSTEMMODAL, IDNO},
                    DefaultCase{MB_OKCANCEL | MB_ICONQUESTION, IDOK},
                    // A default button past the last button falls back to the first.
                    DefaultCase{MB_OK | MB_DEFBUTTON2, IDOK},
                    DefaultCase{MB_YESNO | MB_DEFBUTTON3, IDYES}));

// Every test leaves the process with the stderr presenter it started with.
class MessageBoxTest : public testing::Test {
protected:
    void TearDown() override { setMessageBoxPresenter(nullptr); }
};

// Scripted answers come back in the order they were queued, whatever the button set. The third box
// finds the script empty and gets its second button, IDNO, yet is recorded like the others.
TEST_F(MessageBoxTest, recorderKeepsEveryRequestAndAnswersFromItsScript) {
    const auto recorder = std::make_shared<MessageBoxRecorder>();
    setMessageBoxPresenter(recorder);
    recorder->queueAnswer(IDNO);
    recorder->queueAnswer(IDCANCEL);

    EXPECT_EQ(MessageBox("Save?", "Save Settings", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox("Retry?", "Link", MB_RETRYCANCEL), IDCANCEL);
    // Script used up: the default button.
    EXPECT_EQ(MessageBox("Again?", "Link", MB_YESNO | MB_DEFBUTTON2), IDNO);

    const auto requests = recorder->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].text, "Save?");
    EXPECT_EQ(requests[0].caption, "Save Settings");
    EXPECT_EQ(requests[0].type, MB_YESNO);
    EXPECT_EQ(requests[2].type, MB_YESNO | MB_DEFBUTTON2);
}

// The first queued answer is used up by the first box, and the second is still waiting when
// clear() runs. Had it survived, the last box would answer IDCANCEL instead of its default IDOK.
TEST_F(MessageBoxTest, clearForgetsRequestsAndUnusedAnswers) {
    MessageBoxRecorder recorder;
    recorder.queueAnswer(IDCANCEL);
    recorder.present({"one", "c", MB_OK});
    recorder.queueAnswer(IDCANCEL);
    recorder.clear();
    EXPECT_TRUE(recorder.requests().empty());
    EXPECT_EQ(recorder.present({"two", "c", MB_OKCANCEL}), IDOK);
}

// The recorder sees "Error", so the empty caption is replaced before the presenter is called.
TEST_F(MessageBoxTest, anEmptyCaptionReachesThePresenterAsError) {
    const auto recorder = std::make_shared<MessageBoxRecorder>();
    setMessageBoxPresenter(recorder);
    MessageBox("Internal failure", "", MB_OK | MB_ICONERROR);
    ASSERT_EQ(recorder->requests().size(), 1u);
    EXPECT_EQ(recorder->requests()[0].caption, "Error");
}

TEST_F(MessageBoxTest, settingAPresenterReturnsTheOneItReplaces) {
    const auto first = std::make_shared<MessageBoxRecorder>();
    const auto second = std::make_shared<MessageBoxRecorder>();
    // The default stderr presenter is reported as null, so passing a returned value back in
    // restores the earlier state in this case too.
    EXPECT_EQ(setMessageBoxPresenter(first), nullptr);
    EXPECT_EQ(setMessageBoxPresenter(second), first);
    EXPECT_EQ(setMessageBoxPresenter(nullptr), second);
}

TEST_F(MessageBoxTest, stderrPresenterWritesCaptionAndTextAndAnswersTheDefault) {
    testing::internal::CaptureStderr();
    const int answer = MessageBox("Unable to get program location!", "RunScora",
                                  MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "RunScora: Unable to get program location!\n");
    EXPECT_EQ(answer, IDNO);
}

// Calls the presenter directly, bypassing MessageBox(), so the presenter has to supply the caption
// itself.
TEST_F(MessageBoxTest, stderrPresenterShowsTheDefaultCaptionForAnEmptyOne) {
    StderrMessageBoxPresenter presenter;
    testing::internal::CaptureStderr();
    presenter.present({"text", "", MB_OK});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: text\n");
}

// Holds its box open until the test lets it answer.
class GatedPresenter final : public MessageBoxPresenter {
public:
    // Keeps references only, so both events must outlive the presenter.
    GatedPresenter(Event& entered, Event& gate)
        : m_entered(entered)
        , m_gate(gate) {}

    // Reports that the box is open, then blocks at the gate. The three answers tell outcomes
    // apart: IDCANCEL means the gate never opened, IDRETRY that the stored text was still intact,
    // IDABORT that it wasn't.
    int present(const MessageBoxRequest& request) override {
        m_text = request.text;
        m_entered.set();
        if (m_gate.wait(s_boundMs) != WaitResult::Signaled)
            return IDCANCEL;
        // Touches the presenter after the swap: it must still be alive.
        return m_text == "open" ? IDRETRY : IDABORT;
    }

private:
    Event& m_entered;
    Event& m_gate;
    std::string m_text;
};

// Follows ownership through a swap: once the test lets go of the presenter, only the MessageBox()
// call still running can keep it alive.
TEST_F(MessageBoxTest, aPresenterReplacedWhileItsBoxIsOpenLivesUntilTheBoxIsAnswered) {
    Event entered(Event::Reset::Manual, Event::InitialState::Clear);
    Event gate(Event::Reset::Manual, Event::InitialState::Clear);
    auto gated = std::make_shared<GatedPresenter>(entered, gate);
    // Observes the presenter without owning it, so the test itself doesn't prolong its life.
    const std::weak_ptr<GatedPresenter> watch = gated;
    setMessageBoxPresenter(gated);

    int answer = 0;
    std::thread box([&] { answer = MessageBox("open", "Link", MB_RETRYCANCEL); });
    // The swap must wait until the box is open; earlier, the thread might still pick up the
    // recorder instead of the gated presenter.
    ASSERT_EQ(entered.wait(s_boundMs), WaitResult::Signaled);

    const auto recorder = std::make_shared<MessageBoxRecorder>();
    setMessageBoxPresenter(recorder);
    // Gives up the test's own reference after the swap has removed the installed one. The gate is
    // still shut, so the presenter must not have been destroyed yet.
    gated.reset();
    EXPECT_FALSE(watch.expired());

    // A new box goes to the recorder and returns at once, although the first is still open, so an
    // open box mustn't block others.
    EXPECT_EQ(MessageBox("meanwhile", "Link", MB_OK), IDOK);
    gate.set();
    box.join();
    EXPECT_EQ(answer, IDRETRY);
    // Checked after the join, when the finished call has dropped the last reference.
    EXPECT_TRUE(watch.expired());
    ASSERT_EQ(recorder->requests().size(), 1u);
    EXPECT_EQ(recorder->requests()[0].text, "meanwhile");
}

} // namespace
} // namespace win32
