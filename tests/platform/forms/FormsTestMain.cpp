// The forms tests need a QApplication, headless: the offscreen platform
// unless the environment names another.

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

namespace {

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
    return RUN_ALL_TESTS();
}
