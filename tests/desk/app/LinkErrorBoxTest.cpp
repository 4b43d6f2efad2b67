// The link control's box for a message it does not know, on an attached desk
// with the desk's own presenter of the control's boxes: a server that sends
// one such message after another gets one box, and the events behind them
// reach the desk while that box is open.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/state/DeskState.h"

#include "platform/forms/QtMessageBoxPresenter.h"
#include "platform/win32/MessageBox.h"

namespace {

using desk_testing::AttachAs;

class LinkErrorBoxTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
        loadDesk();
        connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Talent);
        forms::installQtMessageBoxPresenter();
    }
    void TearDown() override {
        win32::setMessageBoxPresenter(nullptr);
        DeskTest::TearDown();
    }
};

TEST_F(LinkErrorBoxTest, unknownMessagesGetOneBoxAndTheEventsBehindThemFlowWhileItIsOpen) {
    SessionState& session = desk().state.session;
    bool flowedWhileOpen = false;
    dialogs().answerMessageBox([&](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("Message index is not recognized!"));
        // The box stays open while the server sends more of the same and a
        // known message behind them.
        deliver({"100", "100", "100", "24", "100"});
        flowedWhileOpen = session.HostProbeDone;
        return forms::MsgBoxResult::Ok;
    });

    serverCommand("send all 100");
    ASSERT_TRUE(pumpUntil([&] { return !dialogs().messageBoxes().empty(); }));
    EXPECT_TRUE(flowedWhileOpen);
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);

    // Answered, the next report shows its box again.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    serverCommand("send all 100");
    EXPECT_TRUE(pumpUntil([&] { return dialogs().messageBoxes().size() == 2; }));
}

} // namespace
