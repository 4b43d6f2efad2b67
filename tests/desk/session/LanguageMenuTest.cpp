// The Language menu on a whole desk: the items the language list in the
// working folder gives, the check mark of the stored build, and the choice,
// which records the build under the settings root and ends the desk with
// exit code 1 once the application log is on disk.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/logging/objSysLogger.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"

#include <QFile>

#include <optional>
#include <vector>

namespace {

// Each test prepares the list file and the registry first, because the menu is checked only after
// loadDesk(), and then reads captions and check marks back or chooses an item. The endProgram hook
// only notes the exit code, so the test goes on after a choice and can look at the registry and
// the log. The two table tests run their cases on one fixture, so each pass removes the old list
// and empties session.Languages before it loads the desk again.
class LanguageMenuTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        // The hook returns to its caller and holds a pointer to this fixture, so it must not be
        // called once the fixture is gone.
        desk().endProgram = [this](int exitCode) {
            m_exitCodes.push_back(exitCode);
        };
    }

    // Replaces any earlier list and writes the bytes untranslated, so a case decides between \r\n
    // and \n itself. The file is closed as the function returns, which puts the whole list on disk
    // before loadDesk(). A failed open ends only this helper, not the calling test.
    void writeList(const QByteArray& bytes) {
        QFile list(workingFolder() + QStringLiteral("/Scora_LANG.txt"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(bytes);
    }

    std::vector<QString> captions() {
        std::vector<QString> shown;
        desk().mnuLangTypes.forEach([&](forms::Menu& item) { shown.push_back(item.caption()); });
        return shown;
    }
    // Visits the items in the same way as captions(), so equal positions in the two results belong
    // to the same item.
    std::vector<bool> checks() {
        std::vector<bool> checked;
        desk().mnuLangTypes.forEach(
            [&](forms::Menu& item) { checked.push_back(item.isChecked()); });
        return checked;
    }

    // The fallback text keeps an absent value apart from an empty one, which englishWithoutAList
    // expects to find recorded.
    static QString storedApp(HKEY root) {
        return RegGetString(root, LanguageKey, QStringLiteral("APP"), QStringLiteral("<missing>"));
    }

    // A list rather than a single number, so that no ending and a second ending both differ from
    // the expected {1}.
    std::vector<int> m_exitCodes;
};

// Counts from zero: manyLines(22) ends with "L21,Scora_21", the one line too many for a menu that
// stops at L20.
QByteArray manyLines(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "L" + QByteArray::number(i) + ",Scora_" + QByteArray::number(i) + "\n";
    return bytes;
}

TEST_F(LanguageMenuTest, theListGivesTheItemsAndTheStoredBuildItsCheckMark) {
    // The lists hold single-byte characters, \xF1 for the n with tilde, while the expected
    // captions are Unicode. The literal is split after \xE7 because the following "a" would
    // otherwise be read as another hex digit.
    const struct {
        const char* name;
        std::optional<QByteArray> list; // none: no list file
        std::optional<QString> stored;  // "APP"
        // Left empty only by twentyOneItemsAtMost, which selects the check of the count and the
        // last item below.
        std::vector<QString> captions;
        std::vector<bool> checks;
        QString lastProgramFile;
    } cases[] = {
        {"noList", std::nullopt, std::nullopt, {QStringLiteral("English")}, {true}, QString()},
        {"emptyList", QByteArray(), std::nullopt, {QString()}, {false}, QString()},
        {"theFourBuilds",
         QByteArray("English,Scora_EN\r\nEspa\xF1ol,Scora_SP\r\nDeutsch,Scora_GR\r\n"
                    "Fran\xE7"
                    "ais,Scora_FR"),
         QStringLiteral("Scora_GR"),
         {QStringLiteral("English"), QStringLiteral(u"Espa\u00f1ol"), QStringLiteral("Deutsch"),
          QStringLiteral(u"Fran\u00e7ais")},
         {false, false, true, false},
         QStringLiteral("Scora_FR")},
        {"everythingAfterTheFirstComma",
         QByteArray("Odd,Scora,X\n"),
         QStringLiteral("Scora,X"),
         {QStringLiteral("Odd")},
         {true},
         QStringLiteral("Scora,X")},
        {"aLineWithoutACommaEndsTheList",
         QByteArray("English,Scora_EN\n\nDeutsch,Scora_GR\n"),
         std::nullopt,
         {QStringLiteral("English")},
         {false},
         QStringLiteral("Scora_EN")},
        {"onlyAnEmptyProgramFileMatchesNoStoredBuild",
         QByteArray("Default,\nDeutsch,Scora_GR\n"),
         std::nullopt,
         {QStringLiteral("Default"), QStringLiteral("Deutsch")},
         {true, false},
         QStringLiteral("Scora_GR")},
        {"twentyOneItemsAtMost", manyLines(22), QStringLiteral("Scora_20"), std::vector<QString>(),
         std::vector<bool>(), QStringLiteral("Scora_20")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(workingFolder() + QStringLiteral("/Scora_LANG.txt"));
        // An empty QByteArray still counts as a list and creates a file of no bytes; only nullopt
        // leaves the file out. The two give different menus: one unchecked item without a caption,
        // against a checked "English".
        if (c.list)
            writeList(*c.list);
        if (c.stored)
            RegSaveString(HKEY_CURRENT_USER, LanguageKey, QStringLiteral("APP"), *c.stored);
        // Entries of the previous case would otherwise remain in the table and could satisfy the
        // ProgramFile check below.
        desk().state.session.Languages = {};
        loadDesk();
        if (c.captions.empty()) {
            EXPECT_EQ(captions().size(), 21u);
            EXPECT_EQ(captions().back(), QStringLiteral("L20"));
            EXPECT_EQ(checks().back(), true);
        } else {
            EXPECT_EQ(captions(), c.captions);
            EXPECT_EQ(checks(), c.checks);
        }
        // The highest index, not the count: four builds give 3, whose entry is Scora_FR.
        const int last = desk().mnuLangTypes.uBound();
        EXPECT_EQ(desk().state.session.Languages[static_cast<std::size_t>(last)].ProgramFile,
                  c.lastProgramFile);
        closeDesk();
        // Cases that store nothing rely on this empty value: without it "Scora,X" would still be
        // stored when the next case loads, and "Default," could not match by its empty program
        // file.
        RegSaveString(HKEY_CURRENT_USER, LanguageKey, QStringLiteral("APP"), QString());
    }
}

TEST_F(LanguageMenuTest, aChoiceRecordsTheBuildUnderTheSettingsRootAndEndsWithCodeOne) {
    // Within one root each expected name differs from the one recorded before it: Scora_SP, then
    // Scora_EN, then the empty name under the user's root. A choice that recorded nothing would
    // therefore show.
    const struct {
        const char* name;
        bool perMachine;
        bool list;
        int item;
        QString recorded;
    } cases[] = {
        {"perUser", false, true, 1, QStringLiteral("Scora_SP")},
        {"perMachine", true, true, 3, QStringLiteral("Scora_FR")},
        {"theCheckedOneAgain", false, true, 0, QStringLiteral("Scora_EN")},
        {"englishWithoutAList", false, false, 0, QString()},
    };
    storeLogToFile();
    // The perMachine case takes its settings from the machine's root, so the logging setting is
    // copied there. storeLogToFile() has to come first, since its value is what is copied.
    RegSaveString(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ApplicationLogging"),
                  storedText(QStringLiteral("ApplicationLogging")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(workingFolder() + QStringLiteral("/Scora_LANG.txt"));
        if (c.list)
            writeList("English,Scora_EN\nEspa\xF1ol,Scora_SP\nDeutsch,Scora_GR\n"
                      "Fran\xE7"
                      "ais,Scora_FR\n");
        // The switch itself is under the machine's root in both cases; 1 makes that root the one
        // the choice records in, 0 the user's.
        RegSaveDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"),
                     c.perMachine ? 1 : 0);
        m_exitCodes.clear();
        desk().state.session.Languages = {};
        loadDesk();
        // Without lines still waiting here, the later check that none wait would prove nothing
        // about the choice.
        ASSERT_TRUE(objSysLogger().isCommitPending());

        desk().mnuLangTypes[c.item].choose();

        EXPECT_EQ(m_exitCodes, std::vector<int>{1});
        EXPECT_EQ(storedApp(c.perMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), c.recorded);
        // The log's last lines are on disk before the end, without a commit of the test's.
        EXPECT_FALSE(objSysLogger().isCommitPending());
        QFile log(workingFolder() + QStringLiteral("/ScoraSysLogs/20240314.txt"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("Send To Dll - OpenControl"));
        closeDesk();
    }
}

// A screener who switched caller logging on during the show finds it on in
// the build that comes up: the change of language asks what the end asks,
// and keeps the layout whatever the answer.
class LanguageDuringAShowTest : public LanguageMenuTest,
                                public ::testing::WithParamInterface<forms::MsgBoxResult> {};

TEST_P(LanguageDuringAShowTest, asksTheEndsQuestionBeforeTheDeskEnds) {
    const forms::MsgBoxResult answer = GetParam();
    startServer();
    writeList("English,Scora_EN\nDeutsch,Scora_GR\n");
    storeRememberedSession(QStringLiteral("Morning Talk"), QStringLiteral("HOST1"), QStringLiteral("No Director"));
    storeText(QStringLiteral("Caller Log"), workingFolder() + QStringLiteral("/calls.mdb"));
    // Both numbers start from values the end must change: logging goes from 0 to -1 on Yes and
    // stays 0 on No, while Flip Controls goes from 5 to 0 on either answer.
    storeNumber(QStringLiteral("Log Enabled"), 0);
    storeNumber(QStringLiteral("Flip Controls"), 5);
    loadDesk();
    ASSERT_EQ(desk().caption(),
              QStringLiteral("Callwright 3.5  -  Morning Talk -> HOST1 : No Director as Talent"));
    desk().mnuLogEnable.choose();
    ASSERT_TRUE(desk().state.callerData.LogEnabled);

    // The answer is set up before the choice because the box is asked for while choose() runs.
    dialogs().answerMessageBox([answer](const forms::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("Do you want to save current settings?"));
        EXPECT_EQ(box.title, QStringLiteral("Save Settings"));
        return answer;
    });
    desk().mnuLangTypes[1].choose();

    EXPECT_EQ(m_exitCodes, std::vector<int>{1});
    EXPECT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(storedApp(HKEY_CURRENT_USER), QStringLiteral("Scora_GR"));
    EXPECT_EQ(storedNumber(QStringLiteral("Log Enabled")),
              answer == forms::MsgBoxResult::Yes ? -1 : 0);
    EXPECT_EQ(storedNumber(QStringLiteral("Flip Controls")), 0);
    // The test's own close of the window asks nothing more.
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, LanguageDuringAShowTest,
                         ::testing::Values(forms::MsgBoxResult::Yes, forms::MsgBoxResult::No),
                         [](const ::testing::TestParamInfo<forms::MsgBoxResult>& info) {
                             // Test names must be unique within the suite, so a third answer would
                             // need a name of its own here instead of falling under "no".
                             return std::string(info.param == forms::MsgBoxResult::Yes ? "yes"
                                                                                       : "no");
                         });

} // namespace
