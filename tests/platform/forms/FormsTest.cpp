/*
 * Puts known process-wide state around every forms test case. SetUp() installs the screen metrics,
 * clock, dialogs and error recorder before the case builds its forms. TearDown() first checks what
 * was recorded, then restores the defaults and handles leftover events.
 */
#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/App.h"
#include "platform/forms/DeskClock.h"
#include "platform/forms/DialogPresenter.h"
#include "platform/forms/InputOrder.h"
#include "platform/forms/InputRouting.h"
#include "platform/forms/KeyReleaseHoldBack.h"
#include "platform/forms/Screen.h"
#include "platform/forms/UnhandledError.h"

#include <QCoreApplication>
#include <QEvent>

namespace forms::testing {

namespace {

// What the keyboard and the mouse left behind in the last case: a dead key, a
// held-back key-up and its moment, keys waiting for a click.
void forgetInputState()
{
    resetInputRouting();
    dropHeldKeyRelease();
    resetInputOrder();
}

} // namespace

void FormsTest::SetUp()
{
    Screen::setMetricsForTesting(ScreenMetrics{QSize(1024, 768), 15, 15});
    App::setTitle(QStringLiteral("Callwright 3.5"));
    m_clock = std::make_shared<ManualClock>();
    setDeskClock(m_clock);
    m_dialogs = std::make_shared<ScriptedDialogs>();
    setDialogPresenter(m_dialogs);
    setUnhandledErrorHandler([this](const RuntimeError& error) { m_unhandled.push_back(error); });
}

void FormsTest::TearDown()
{
    for (const RuntimeError& error : m_unhandled)
        ADD_FAILURE() << "untrapped error: " << error.what();
    EXPECT_TRUE(m_dialogs->isFullyUsed()) << "scripted answers left unused";
    // The handler captures this fixture, so it has to go before the fixture is destroyed.
    setUnhandledErrorHandler({});
    setDialogPresenter(nullptr);
    setDeskClock(nullptr);
    Screen::setMetricsForTesting(std::nullopt);
    // Leftover events may still change input state, so they are handled before that state is
    // cleared.
    settle();
    forgetInputState();
}

void FormsTest::settle()
{
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests made at this loop level, so they
    // are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace forms::testing
