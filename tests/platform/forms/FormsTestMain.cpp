// The forms tests need a QApplication, headless: the offscreen platform
// unless the environment names another. Every case starts from the forms
// layer's process-wide state as a program just started has it, whatever the
// order the cases run in.

#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/InputOrder.h"
#include "platform/forms/InputRouting.h"
#include "platform/forms/KeyReleaseHoldBack.h"

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

namespace {

// What the forms layer keeps for the whole process, put back before each case:
// the pump's flags, and what the keyboard and the mouse left behind (a dead
// key, a held-back key-up and its moment, keys waiting for a click).
class FreshFormsState final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        forms::resetApartmentHookForTesting();
        forms::resetInputRouting();
        forms::dropHeldKeyRelease();
        forms::resetInputOrder();
    }
};

QtMessageHandler s_defaultHandler = nullptr;

// The offscreen platform says so whenever a window is raised or sized.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    s_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    s_defaultHandler = qInstallMessageHandler(quietOffscreenNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFormsState);
    return RUN_ALL_TESTS();
}
