// The trace log used from several threads at once, as the desk's, read, write
// and dispatch threads use it.

#include "linkctl/trace/TraceLogToFile.h"

#include "tests/linkctl/trace/TempDir.h"

#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace linkctl {
namespace {

constexpr int ThreadCount = 4;
constexpr int LinesPerThread = 200;

TEST(TraceLogThreadsTest, linesFromSeveralThreadsStayWhole) {
    test::TempDir dir;
    const std::string path = dir.file("trace.log");
    TraceLogToFile log;
    ASSERT_TRUE(log.Open(true, path.c_str(), false));

    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        // The log is shared by reference and outlives the threads, which are joined below; t is
        // copied because the loop goes on changing it.
        threads.emplace_back([&log, t] {
            for (int i = 0; i < LinesPerThread; ++i)
                log.Print("thread %d line %d of the trace\n", t, i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // A line passes only as a timestamp with milliseconds followed by one whole message, so pieces
    // of two lines mixed together fail the match.
    static const std::regex line(
        R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}: (Open Log file\.\.\.|thread \d line \d+ of the trace)$)");
    std::istringstream in(test::readFile(path));
    int count = 0;
    for (std::string text; std::getline(in, text); ++count)
        EXPECT_TRUE(std::regex_match(text, line)) << text;
    // One opening line plus 4 * 200 from the threads makes 801, so a lost line is noticed too.
    EXPECT_EQ(count, 1 + ThreadCount * LinesPerThread);
}

TEST(TraceLogThreadsTest, internalErrorsFromWorkerThreadsEachShowABoxAndALine) {
    test::TempDir dir;
    const std::string path = dir.file("trace.log");
    // The recorder takes the place of real boxes. The test holds a share of it, so its requests
    // can still be read after the presenter is reset.
    auto boxes = std::make_shared<win32::MessageBoxRecorder>();
    win32::setMessageBoxPresenter(boxes);
    TraceLogToFile log;
    log.SetCaption("Linkbox2 Internal Error");
    ASSERT_TRUE(log.Open(true, path.c_str(), false));

    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t)
        threads.emplace_back([&log, t] { log.ReportError("Unable to send data (%d)", t); });
    for (std::thread& thread : threads)
        thread.join();
    // Reset ahead of the checks that follow, since a failed ASSERT ends the test at once and would
    // leave the recorder installed for later tests.
    win32::setMessageBoxPresenter(nullptr);

    const auto requests = boxes->requests();
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(ThreadCount));
    for (const auto& request : requests)
        EXPECT_EQ(request.caption, "Linkbox2 Internal Error");
    std::istringstream in(test::readFile(path));
    int count = 0;
    // The comparison adds 1 for a line with the message and 0 for others, such as the opening
    // line.
    for (std::string text; std::getline(in, text);)
        count += text.find("Unable to send data (") != std::string::npos;
    EXPECT_EQ(count, ThreadCount);
}

} // namespace
} // namespace linkctl
