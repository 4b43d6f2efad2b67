// Work that a link-control event starts and that waits for the server runs
// only once the event's handler has returned, never inside a modal loop the
// handler opened.

#include "desk/session/AfterLinkEvents.h"

#include "tests/platform/forms/ManualClock.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/DialogPresenter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

void pumpPending() {
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A handler's modal box: a nested loop that runs every pending event.
void nestedLoop() {
    QEventLoop box;
    QTimer::singleShot(20, &box, &QEventLoop::quit);
    box.exec();
}

TEST(AfterLinkEventsTest, workQueuedByAHandlerWaitsForItsReturnThroughItsModalLoop) {
    AfterLinkEvents gate;
    std::vector<QString> order;
    {
        const AfterLinkEvents::Handling handling(gate);
        EXPECT_TRUE(gate.isHandlingEvent());
        gate.post([&] { order.push_back(QStringLiteral("fall-back")); });
        nestedLoop();
        order.push_back(QStringLiteral("handler returns"));
    }
    EXPECT_FALSE(gate.isHandlingEvent());
    pumpPending();
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("handler returns"),
                                           QStringLiteral("fall-back")}));
}

TEST(AfterLinkEventsTest, workQueuedOutsideAHandlerRunsFromTheLoopInOrder) {
    AfterLinkEvents gate;
    std::vector<int> ran;
    gate.post([&] { ran.push_back(1); });
    gate.post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    pumpPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(AfterLinkEventsTest, aHandlerThatBeginsBeforeTheWorkRunsHoldsItBackUntilItReturns) {
    AfterLinkEvents gate;
    bool ran = false;
    gate.post([&] { ran = true; });
    {
        const AfterLinkEvents::Handling handling(gate);
        nestedLoop();
        EXPECT_FALSE(ran);
    }
    pumpPending();
    EXPECT_TRUE(ran);
}

// How long handlers held the server's events back: only while a box of
// their own was open, never while they were at work or under a box that was
// open before they began.
struct HeldBackCase {
    const char* name;
    bool boxOpenBefore; // the handler runs inside the loop of another box
    std::chrono::milliseconds atWork;
    std::chrono::milliseconds ownBox; // none when 0
};

class HeldBackTest : public ::testing::TestWithParam<HeldBackCase> {
protected:
    void SetUp() override { forms::setDeskClock(m_clock); }
    void TearDown() override { forms::setDeskClock(nullptr); }

    std::shared_ptr<forms::testing::ManualClock> m_clock =
        std::make_shared<forms::testing::ManualClock>();
};

TEST_P(HeldBackTest, onlyTheHandlersOwnBoxHoldsTheServerBack) {
    const HeldBackCase& c = GetParam();
    AfterLinkEvents gate;
    std::optional<forms::OpenModalDialog> before;
    if (c.boxOpenBefore)
        before.emplace();
    {
        const AfterLinkEvents::Handling handling(gate);
        m_clock->advance(c.atWork);
        EXPECT_FALSE(gate.isHoldingBackForDialog());
        if (c.ownBox > 0ms) {
            const forms::OpenModalDialog box;
            m_clock->advance(c.ownBox / 2);
            EXPECT_TRUE(gate.isHoldingBackForDialog());
            EXPECT_EQ(gate.heldBackMs(), static_cast<std::uint64_t>((c.ownBox / 2).count()));
            m_clock->advance(c.ownBox - c.ownBox / 2);
        }
        m_clock->advance(c.atWork);
        EXPECT_FALSE(gate.isHoldingBackForDialog());
    }
    m_clock->advance(1s);
    EXPECT_FALSE(gate.isHoldingBackForDialog());
    EXPECT_EQ(gate.heldBackMs(), static_cast<std::uint64_t>(c.ownBox.count()));
}

INSTANTIATE_TEST_SUITE_P(Handlers, HeldBackTest,
                         ::testing::Values(HeldBackCase{"atWorkOnly", false, 5s, 0ms},
                                           HeldBackCase{"withABoxOfItsOwn", false, 1s, 4s},
                                           HeldBackCase{"atWorkUnderAnotherBox", true, 2s, 0ms},
                                           HeldBackCase{"withABoxOverAnotherBox", true, 2s, 3s}),
                         [](const ::testing::TestParamInfo<HeldBackCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
