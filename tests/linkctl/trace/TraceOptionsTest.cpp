// The trace log set up from the machine's registry at the module's start.

#include "linkctl/trace/TraceOptions.h"

#include "tests/linkctl/trace/TestRegistry.h"

#include "platform/win32/DebugOutput.h"
#include "platform/win32/MessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace linkctl {
namespace {

using test::readFile;
using test::TestRegistry;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Relative to HKEY_LOCAL_MACHINE. The tests write their options here before they apply them.
constexpr char OptionsKey[] = "Software\\Orvane Systems\\Hubline\\Linkbox\\DebugLog";

// Runs the setup against a registry of the test's own, with a recorder in place of real message
// boxes.
class TraceOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { win32::setMessageBoxPresenter(m_boxes); }
    void TearDown() override {
        win32::setMessageBoxPresenter(nullptr);
        // SetUp installs no sink, but some tests set one that refers to a local vector. It must be
        // gone before another test traces something.
        win32::setDebugOutputSink({});
    }

    static void setDword(const char* name, DWORD value) {
        // A failed ASSERT leaves only this helper: the test is marked as failed but goes on.
        ASSERT_TRUE(TestRegistry::setDword(HKEY_LOCAL_MACHINE, OptionsKey, name, value));
    }
    void setLogFile(const std::string& path) {
        ASSERT_TRUE(TestRegistry::setString(HKEY_LOCAL_MACHINE, OptionsKey, "LogFileName", path));
    }

    // A module start: a fresh trace log set up from the registry, one line traced.
    void startModule(const char* line) {
        // Local on purpose: the log is destroyed on return, which ends this start before the test
        // reads the file or makes another start.
        TraceLogToFile log;
        applyTraceOptions(log);
        log.Print("%s\n", line);
    }

    TestRegistry m_registry;
    // Made from the registry's folder, so it must be declared after m_registry.
    std::string m_logPath = (m_registry.path() / "Linkbox.log").string();
    std::shared_ptr<win32::MessageBoxRecorder> m_boxes =
        std::make_shared<win32::MessageBoxRecorder>();
};

TEST_F(TraceOptionsTest, missingKeyIsCreatedEmptyAndEveryDefaultApplies) {
    TraceLogToFile log;
    applyTraceOptions(log);

    // Only the parent key is made. The key for the options stays missing, so a machine without
    // options still looks like one after a start.
    EXPECT_TRUE(
        TestRegistry::keyExists(HKEY_LOCAL_MACHINE, "Software\\Orvane Systems\\Hubline\\Linkbox"));
    EXPECT_FALSE(TestRegistry::keyExists(HKEY_LOCAL_MACHINE, OptionsKey));
    EXPECT_FALSE(log.hasFile());
    log.ReportError("Message index is not recognized!");
    const auto boxes = m_boxes->requests();
    ASSERT_EQ(boxes.size(), 1u);
    // This caption was set by applyTraceOptions: a log nobody set up would show "Error".
    EXPECT_EQ(boxes[0].caption, "Linkbox2 Internal Error");
}

TEST_F(TraceOptionsTest, machineHiveClosedToTheUserStillGivesTheOptionsItHolds) {
    setDword("EnableDebugLog", 1);
    setLogFile(m_logPath);
    // Must come after the options are written, since the test could not store them in a read-only
    // hive. Reading them may not depend on being allowed to write or create keys.
    m_registry.makeMachineHiveReadOnly();
    startModule("read only");
    EXPECT_THAT(readFile(m_logPath), HasSubstr("read only"));
}

TEST_F(TraceOptionsTest, machineHiveClosedToTheUserWithoutTheKeySetsNothing) {
    // Leaves the hive with some content but without the options key, which can then be neither
    // opened nor created.
    ASSERT_TRUE(TestRegistry::setDword(HKEY_LOCAL_MACHINE, "Software\\Other", "X", 1));
    m_registry.makeMachineHiveReadOnly();
    TraceLogToFile log;
    applyTraceOptions(log);

    EXPECT_FALSE(log.hasFile());
    log.ReportError("Message index is not recognized!");
    const auto boxes = m_boxes->requests();
    ASSERT_EQ(boxes.size(), 1u);
    // Unlike the case of a key that could be created, not even the caption is set. Message boxes
    // stay on, so the report is still shown.
    EXPECT_EQ(boxes[0].caption, "Error"); // the system's default caption
}

TEST_F(TraceOptionsTest, logFileIsEmptiedAtEveryStartUnlessAppending) {
    setDword("EnableDebugLog", 1);
    setLogFile(m_logPath);
    startModule("first start");
    startModule("second start");
    std::string text = readFile(m_logPath);
    // AppendToLog has not been written yet, and its absence means emptying: the second start
    // removed what the first one had traced.
    EXPECT_THAT(text, Not(HasSubstr("first start")));
    EXPECT_THAT(text, HasSubstr("second start"));

    // From here on a start keeps what it finds, so the line of the second start must survive the
    // third.
    setDword("AppendToLog", 1);
    startModule("third start");
    text = readFile(m_logPath);
    EXPECT_THAT(text, HasSubstr("second start"));
    EXPECT_THAT(text, HasSubstr("third start"));
}

TEST_F(TraceOptionsTest, withoutAFileNameTheLogGoesToTheUsersOwnStateFolder) {
    const std::filesystem::path stateHome = m_registry.path() / "state";
    // The variable holds for the whole process, so it is removed right after the start.
    // LogFileName is left unset, which is what sends the log to the default place.
    setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    setDword("EnableDebugLog", 1);
    startModule("default place");
    unsetenv("XDG_STATE_HOME");

    const std::filesystem::path log = stateHome / "callwright" / "Linkbox.log";
    EXPECT_THAT(readFile(log.string()), HasSubstr("default place"));
    const auto folderPerms = std::filesystem::status(log.parent_path()).permissions();
    // The mask leaves out the set-id and sticky bits and compares the rest: 0700, full access for
    // the owner and none for others.
    EXPECT_EQ(folderPerms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    // A box here would mean that the file could not be opened.
    EXPECT_TRUE(m_boxes->requests().empty());
}

// The state folder itself missing: every folder made on the way is the
// user's alone whatever the umask, and one that was there keeps its mode.
class StateFolderModeTest : public TraceOptionsTest,
                            public ::testing::WithParamInterface<mode_t> {};

TEST_P(StateFolderModeTest, everyFolderMadeForTheDefaultLogIsTheUsersAlone) {
    namespace fs = std::filesystem;
    const fs::path existing = m_registry.path() / "shared";
    ASSERT_TRUE(fs::create_directory(existing));
    // Mode 0755, set explicitly so that the umask in force has no say in it. It differs from 0700,
    // so a change made by the start would show at the end.
    fs::permissions(existing, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // Two levels below the existing folder are missing, and the log's own folder makes a third.
    // The start has to create them all.
    const fs::path stateHome = existing / "home" / "state";
    setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    setDword("EnableDebugLog", 1);
    // In force only during the start, so that the test's own file work before and after is not
    // affected.
    const mode_t umaskBefore = ::umask(GetParam());
    startModule("private folders");
    ::umask(umaskBefore);
    unsetenv("XDG_STATE_HOME");

    EXPECT_THAT(readFile((stateHome / "callwright" / "Linkbox.log").string()),
                HasSubstr("private folders"));
    for (const fs::path& made : {existing / "home", stateHome, stateHome / "callwright"}) {
        SCOPED_TRACE(made.string());
        // A plain mkdir with mode 0777 would give 0777 under a umask of 0, and under 0277 just
        // 0500, where the owner could not create the next folder. The result has to be 0700 in
        // each case.
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_EQ(fs::status(existing).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
}

INSTANTIATE_TEST_SUITE_P(Umask, StateFolderModeTest,
                         ::testing::Values(mode_t{0}, mode_t{022}, mode_t{0277}),
                         [](const ::testing::TestParamInfo<mode_t>& info) {
                             // Writes the mask in octal, since a test name may hold only letters
                             // and digits here. For 022, which is 18, the digits are 18/64 = 0,
                             // 18/8%8 = 2 and 18%8 = 2, giving "umask0022".
                             return "umask0" + std::to_string(info.param / 64) +
                                    std::to_string(info.param / 8 % 8) +
                                    std::to_string(info.param % 8);
                         });

TEST_F(TraceOptionsTest, unopenableLogFileIsToldOnceWhateverTheMessageBoxSetting) {
    const std::string path = (m_registry.path() / "missing" / "Linkbox.log").string();
    setDword("EnableDebugLog", 1);
    // Turns off the boxes for internal errors, but not this one: without it nobody would learn
    // that the requested log is not being written.
    setDword("DisableMessageBox", 1);
    setLogFile(path);
    TraceLogToFile log;
    applyTraceOptions(log);

    const auto boxes = m_boxes->requests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to open log file '" + path + "'. Logging is OFF");
    // Not the caption of the internal errors, which is "Linkbox2 Internal Error".
    EXPECT_EQ(boxes[0].caption, "Linkbox");
    EXPECT_FALSE(log.hasFile());
}

TEST_F(TraceOptionsTest, disabledMessageBoxesHideInternalErrorsFromBoxAndLog) {
    setDword("EnableDebugLog", 1);
    setDword("DisableMessageBox", 1);
    setLogFile(m_logPath);
    TraceLogToFile log;
    applyTraceOptions(log);
    log.ReportError("Message index is not recognized!");

    EXPECT_THAT(m_boxes->requests(), IsEmpty());
    // The file was opened and does receive traces, so the missing line shows that the report was
    // dropped and not that logging failed.
    EXPECT_THAT(readFile(m_logPath), Not(HasSubstr("Message index")));
}

TEST_F(TraceOptionsTest, valuesOfOtherTypesAreReadAsTheirBytes) {
    // A path stored as binary data is still the path; a flag of five bytes is missing.
    ASSERT_TRUE(TestRegistry::setValue(HKEY_LOCAL_MACHINE, OptionsKey, "LogFileName", REG_BINARY,
                                       m_logPath.c_str(), static_cast<DWORD>(m_logPath.size())));
    setDword("EnableDebugLog", 1);
    startModule("binary path");
    EXPECT_THAT(readFile(m_logPath), HasSubstr("binary path"));

    // Removes the file of the first start, so that its absence below proves the second start
    // opened none.
    std::filesystem::remove(m_logPath);
    // The first four bytes alone would read as 1 and turn the log on. The value has to be rejected
    // for its size of five. The length is passed explicitly because the bytes contain zeros.
    ASSERT_TRUE(TestRegistry::setValue(HKEY_LOCAL_MACHINE, OptionsKey, "EnableDebugLog", REG_BINARY,
                                       "\x01\x00\x00\x00\x00", 5));
    startModule("five bytes");
    EXPECT_FALSE(std::filesystem::exists(m_logPath));
}

TEST_F(TraceOptionsTest, debugOutputFollowsItsFlag) {
    std::vector<std::string> debug;
    win32::setDebugOutputSink([&debug](std::string_view text) { debug.emplace_back(text); });
    // Not 1, to show that another nonzero value also counts as on.
    setDword("EnableDebugOut", 7);
    startModule("to the debugger");
    // No log file is enabled, yet the opening line is traced as well. It reaches the debugger only
    // because debug output is switched on before that line is written.
    EXPECT_THAT(debug, ::testing::ElementsAre("Open Log file...\n", "to the debugger\n"));
}

TEST_F(TraceOptionsTest, bannerNamesTheModuleAndItsVersionOrSaysItIsUnknown) {
    std::vector<std::string> debug;
    win32::setDebugOutputSink([&debug](std::string_view text) { debug.emplace_back(text); });
    TraceLogToFile log;
    log.SetDebugOutput(true);
    traceStartBanner(log, LINKBOX2A_PATH);
    // On Linux this path leads to the running program, here the test itself, for which no version
    // is found. The banner then leaves out the path as well.
    traceStartBanner(log, "/proc/self/exe");
    EXPECT_THAT(
        debug, ::testing::ElementsAre("-----------------------------------------\n",
                                      std::string("Initialize! ") + LINKBOX2A_PATH + " v3.5.40.0\n",
                                      "-----------------------------------------\n",
                                      "Initialize! Unknown version!\n"));
}

} // namespace
} // namespace linkctl
