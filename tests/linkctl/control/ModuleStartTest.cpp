// Loading libLinkbox2a.so sets the trace log up from the machine's registry and
// writes the start-up banner; unloading it, or ending the process, writes
// "Terminate!".

#include "tests/linkctl/trace/TestRegistry.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using test::readFile;
using test::TestRegistry;
using ::testing::ElementsAre;

// SetUp and the append test write their values under this key before the module is loaded, since
// the log is set up during loading.
constexpr char OptionsKey[] = "Software\\Orvane Systems\\Hubline\\Linkbox\\DebugLog";

// The lines of the trace file without their time prefixes.
std::vector<std::string> traceTexts(const std::string& path) {
    static const std::regex prefix(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}: )");
    std::vector<std::string> texts;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        // EXPECT is used because the fatal ASSERT macros work only in functions that return void.
        EXPECT_TRUE(std::regex_search(line, match, prefix)) << line;
        texts.push_back(match.suffix().str());
    }
    return texts;
}

class ModuleStartTest : public ::testing::Test {
protected:
    // The options are set here rather than in a constructor, where ASSERT cannot be used.
    void SetUp() override {
        ASSERT_TRUE(TestRegistry::setDword(HKEY_LOCAL_MACHINE, OptionsKey, "EnableDebugLog", 1));
        ASSERT_TRUE(
            TestRegistry::setString(HKEY_LOCAL_MACHINE, OptionsKey, "LogFileName", m_logPath));
    }

    // Must stay ahead of m_logPath, whose initializer asks it for the directory.
    TestRegistry m_registry;
    std::string m_logPath = (m_registry.path() / "Linkbox.log").string();
    // The banner names the library by its canonical path, so symbolic links and relative parts in
    // LINKBOX2A_PATH are resolved before comparing.
    std::string m_banner =
        "Initialize! " + std::filesystem::canonical(LINKBOX2A_PATH).string() + " v3.5.40.0";
    std::string m_hyphens = std::string(41, '-');
};

TEST_F(ModuleStartTest, loadWritesTheBannerAndUnloadWritesTerminate) {
    // The library's initializers run inside dlopen, so the opening lines can be read as soon as it
    // returns.
    void* module = dlopen(LINKBOX2A_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_THAT(traceTexts(m_logPath), ElementsAre("Open Log file...", m_hyphens, m_banner));

    ASSERT_EQ(dlclose(module), 0);
    EXPECT_THAT(traceTexts(m_logPath),
                ElementsAre("Open Log file...", m_hyphens, m_banner, "Terminate!"));
}

TEST_F(ModuleStartTest, appendingKeepsEveryLoadOfTheModule) {
    ASSERT_TRUE(TestRegistry::setDword(HKEY_LOCAL_MACHINE, OptionsKey, "AppendToLog", 1));
    // Each round must unload fully: a dlopen of a library still loaded only raises its reference
    // count and would write no second banner. Two rounds of four lines give the eight expected.
    for (int load = 0; load < 2; ++load) {
        void* module = dlopen(LINKBOX2A_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        ASSERT_EQ(dlclose(module), 0);
    }
    EXPECT_THAT(traceTexts(m_logPath),
                ElementsAre("Open Log file...", m_hyphens, m_banner, "Terminate!",
                            "Open Log file...", m_hyphens, m_banner, "Terminate!"));
}

TEST_F(ModuleStartTest, processExitWithTheModuleLoadedWritesTerminate) {
    // The exit happens in a child process, so that the test runner itself lives on to read the
    // log.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        void* module = dlopen(LINKBOX2A_PATH, RTLD_NOW | RTLD_LOCAL);
        // std::exit runs the exit handlers and static destructors, the module's included, without
        // a dlclose; _exit would skip them. A failed load reaches the parent as status 1.
        std::exit(module ? 0 : 1);
    }
    int status = 0;
    // Waiting for the child first ensures that its last line has been written before the file is
    // read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_THAT(traceTexts(m_logPath),
                ElementsAre("Open Log file...", m_hyphens, m_banner, "Terminate!"));
}

} // namespace
} // namespace linkctl
