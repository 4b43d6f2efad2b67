// The main window's modeless dialogs: owned by it (the window manager keeps
// them above it) and closed by Escape, as their Cancel, Exit or close box
// closes them.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/lineboard/StudioButtons.h"
#include "desk/session/SessionDialogs.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

// Drives one loaded and shown desk through a table of dialogs, opening each by its menu item or
// click handler, then checking its transient parent and sending it Escape.
class OwnedDialogsTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
        // Showing the desk gives its window a native handle; with none, the ownership check below
        // could compare null with null and pass for an unowned dialog.
        desk().show();
    }
};

TEST_F(OwnedDialogsTest, eachModelessDialogIsOwnedByTheDeskAndEscapeClosesIt) {
    const struct {
        const char* name;
        std::function<void()> open;
        forms::Form& dialog;
    } dialogs[] = {
        {"Configure Heartbeat", [&] { desk().mnuHeartbeat.choose(); },
         desk().sessionDialogs().heartBeat},
        {"Visible Lines", [&] { desk().mnuVisibleLines.choose(); }, desk().lineVisibleDialog()},
        {"Line Names", [&] { desk().mnuEditLineNames.choose(); }, desk().lineNamesDialog()},
        {"Field Labels", [&] { desk().mnuConfigFieldLabels.choose(); }, desk().fieldLabelDialog()},
        {"User Permissions", [&] { desk().mnuUserRights.choose(); },
         desk().sessionDialogs().rightsLogin},
        {"Dial", [&] { DialButton_Click(desk(), desk().dialForm()); }, desk().dialForm()},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        d.open();
        // A failed ASSERT leaves the whole test, so later dialogs go untried, while a failed
        // EXPECT lets the loop go on.
        ASSERT_TRUE(d.dialog.isVisible());
        QWidget& window = *d.dialog.window();
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(window.windowHandle()->transientParent(), desk().window()->windowHandle());
        // QWidget::focusWidget() needs no active window, so the key's target doesn't depend on the
        // window manager; the dialog itself takes the key when no child has had focus.
        QWidget* focused = window.focusWidget() != nullptr ? window.focusWidget() : &window;
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(d.dialog.isLoaded());
    }
}

} // namespace
