// Help > "About": the box's texts and place, and its System Info button with
// the tool registered by the machine, missing, or named but not there.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/app/ProgramVersion.h"
#include "desk/session/SettingsStore.h"

#include "platform/forms/App.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Drives the About box through the desk's own menu and checks what it shows and what its System
// Info button starts. Each test hands its checks to withAboutBox as a step, which runs while the
// modal box is open; OK then closes the box and control returns to the test. For System Info,
// small shell scripts stand in for the tool and leave a marker file, so a started process can be
// seen from outside. The registry is shared by the cases of the table, so it is cleared before
// each one.
const QString toolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString toolFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");

class AboutBoxTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        // The version label is checked against the literal "Version 3.5.40", so a change to these
        // constants needs that text changed too.
        forms::App::setVersion(ProgramMajorVersion, ProgramMinorVersion, ProgramRevision);
        loadDesk();
    }

    // Opens the box; `step` acts on it as the user would, then OK closes it.
    void withAboutBox(const std::function<void(frmAbout&)>& step) {
        // The answer must be registered before the menu is chosen, because choose() returns only
        // once the box has been closed.
        dialogs().answerModal([step](forms::Form& form) {
            // The cast is unchecked: the next modal form to open has to be the About box.
            auto& about = static_cast<frmAbout&>(form);
            step(about);
            EXPECT_TRUE(about.isVisible());
            about.cmdOK.setValue(true);
        });
        desk().mnuAbout.choose();
        EXPECT_FALSE(desk().aboutBox().isLoaded());
        EXPECT_TRUE(dialogs().isFullyUsed());
    }

    // An executable that leaves a file called `marker` in the working folder.
    QString toolProgram(const QString& path, const QString& marker) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The marker's full path is written into the script, so it lands in the working folder
        // whatever directory the tool is started in.
        file.write(
            QStringLiteral("#!/bin/sh\ntouch '%1/%2'\n").arg(workingFolder(), marker).toUtf8());
        // Closed before anything runs it: Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    bool markerAppears(const QString& marker) {
        // The tool is a separate process, so its file may appear some time after the click; false
        // means it never came within the wait.
        return pumpUntil([&] { return QFileInfo::exists(workingFolder() + '/' + marker); });
    }
};

TEST_F(AboutBoxTest, theBoxShowsTitleVersionAndPurposeCentredOnTheScreen) {
    // With the desk in the corner, a box centred on a smaller desk instead of the screen would
    // miss the expected place.
    desk().move(0, 0);
    withAboutBox([](frmAbout& about) {
        EXPECT_EQ(about.caption(), QStringLiteral("About Callwright 3.5"));
        EXPECT_EQ(about.lblTitle.caption(), QStringLiteral("Callwright 3.5"));
        EXPECT_EQ(about.lblVersion.caption(), QStringLiteral("Version 3.5.40"));
        EXPECT_FALSE(about.lblDescription.caption().isEmpty());
        EXPECT_TRUE(about.lblDisclaimer.caption().isEmpty());
        EXPECT_FALSE(about.picIcon.picture().isEmpty());
        EXPECT_EQ(about.cmdSysInfo.caption(), QStringLiteral("&System Info..."));
        EXPECT_TRUE(about.cmdOK.isDefault());
        // Enter and Escape both press OK.
        EXPECT_TRUE(about.cmdOK.isCancel());
        EXPECT_FALSE(about.showInTaskbar());
        // The window stands on whole pixels of 15 twips.
        EXPECT_NEAR(about.left(), (forms::Screen::width() - about.width()) / 2, 15);
        EXPECT_NEAR(about.top(), (forms::Screen::height() - about.height()) / 2, 15);
    });
}

TEST_F(AboutBoxTest, systemInfoStartsTheRegisteredToolOrSaysThereIsNone) {
    const QString toolFolder = workingFolder() + QStringLiteral("/msinfo");
    ASSERT_TRUE(QDir().mkpath(toolFolder));
    const struct {
        const char* what;
        std::function<void()> registerTool;
        const char* marker; // the file the tool leaves; none: the message
    } cases[] = {
        {"nothing registered", [] {}, nullptr},
        {"the command registered",
         [&] {
             RegSaveString(HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("PATH"),
                           toolProgram(workingFolder() + QStringLiteral("/systeminfo"),
                                       QStringLiteral("by-path")));
         },
         "by-path"},
        {"the command names a missing program",
         [&] {
             RegSaveString(HKEY_LOCAL_MACHINE, toolKey, QStringLiteral("PATH"),
                           workingFolder() + QStringLiteral("/no-such-tool"));
         },
         nullptr},
        {"only the folder, which holds the tool",
         [&] {
             RegSaveString(HKEY_LOCAL_MACHINE, toolFolderKey, QStringLiteral("MSINFO"), toolFolder);
             toolProgram(toolFolder + QStringLiteral("/MSINFO32.EXE"), QStringLiteral("by-folder"));
         },
         "by-folder"},
        {"only the folder, without the tool",
         [&] {
             RegSaveString(HKEY_LOCAL_MACHINE, toolFolderKey, QStringLiteral("MSINFO"),
                           workingFolder() + QStringLiteral("/empty"));
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys lie under this one. Without the deletion, the missing program's PATH would
        // still be registered when the folder cases run.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft");
        c.registerTool();
        // Registered ahead of the box, since the click inside the step raises the message.
        if (!c.marker)
            dialogs().answerMessageBox([](const forms::MsgBoxRequest& request) {
                EXPECT_EQ(request.prompt, unavailable);
                return forms::MsgBoxResult::Ok;
            });
        withAboutBox([&](frmAbout& about) {
            about.cmdSysInfo.setValue(true);
            if (c.marker) {
                EXPECT_TRUE(markerAppears(QString::fromLatin1(c.marker)));
            }
        });
    }
}

} // namespace
