// Work that a link-control event starts and that waits for the server runs
// only once the event's handler has returned, never inside a modal loop the
// handler opened.

#include "desk/session/AfterLinkEvents.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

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

} // namespace
