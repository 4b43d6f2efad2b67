// The desk's program run: the main window shows as designed and the program
// ends with exit code 0 when it closes. The window's picture is saved as
// desk-main-window-<platform>.png in the test's working folder.

#include "tests/desk/fixture/DeskTest.h"

#include "platform/forms/Program.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

class ProgramRunTest : public desk_testing::DeskTest {};

TEST_F(ProgramRunTest, theMainWindowShowsAndTheProgramEndsWithExitCodeZero) {
    frmScora& desk = this->desk();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = desk.isVisible();
        const QPixmap picture = desk.window()->grab();
        picture.save(
            startFolder() +
            QStringLiteral("/desk-main-window-%1.png").arg(QGuiApplication::platformName()));
        desk.unload();
    });

    EXPECT_EQ(forms::runStartupForm(desk), 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(desk.isLoaded());
    EXPECT_EQ(endedWithCode(), 0);
}

} // namespace
