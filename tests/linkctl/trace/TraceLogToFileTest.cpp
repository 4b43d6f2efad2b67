// The trace log's file, debugger output and message boxes, on instances of
// the test's own (the process's instance belongs to the module's start).

#include "linkctl/trace/TraceLogToFile.h"

#include "tests/linkctl/trace/TempDir.h"

#include "platform/win32/DebugOutput.h"
#include "platform/win32/MessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace linkctl {
namespace {

using test::readFile;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// getline drops the line breaks, so a text ending in one gives no empty last entry: "a\nb\n"
// becomes "a" and "b", and an empty text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The text of each line after its time prefix; fails the test for a line
// without a well-formed prefix.
std::vector<std::string> texts(const std::string& fileText) {
    // Built once, on the first call. The pattern takes exactly 25 characters: the date, a space,
    // the time with milliseconds, then a colon and a space. What follows it is the text as traced.
    static const std::regex prefix(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}: )");
    std::vector<std::string> result;
    for (const std::string& line : lines(fileText)) {
        std::smatch match;
        // An EXPECT, not an ASSERT: the helper returns a value, which ASSERT does not allow, and
        // the remaining lines are still checked.
        EXPECT_TRUE(std::regex_search(line, match, prefix)) << line;
        // A line without the prefix is kept whole, so the caller's comparison shows it too instead
        // of silently missing an entry.
        result.push_back(match.empty() ? line : match.suffix().str());
    }
    return result;
}

// The message box presenter and the debug output sink are settings of the whole process, so each
// test puts in its own recorders and takes them out again. The logs themselves are locals of the
// tests.
class TraceLogToFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32::setMessageBoxPresenter(m_boxes);
        // The sink gets only a view of the text, so the fixture stores a copy. The lambda holds
        // this, which ties the sink to the fixture's lifetime.
        win32::setDebugOutputSink([this](std::string_view text) { m_debug.emplace_back(text); });
    }
    void TearDown() override {
        win32::setMessageBoxPresenter(nullptr);
        // Without this the sink would go on writing to m_debug after the fixture is destroyed.
        win32::setDebugOutputSink({});
    }

    TempDir m_dir;
    // Must be declared after m_dir: members are initialized in the order of their declaration, and
    // the path is made from the folder.
    std::string m_path = m_dir.file("trace.log");
    std::shared_ptr<win32::MessageBoxRecorder> m_boxes =
        std::make_shared<win32::MessageBoxRecorder>();
    std::vector<std::string> m_debug;
};

TEST_F(TraceLogToFileTest, everyLineStartsWithTheLocalTimeAndEndsAsFormatted) {
    TraceLogToFile log;
    ASSERT_TRUE(log.Open(true, m_path.c_str(), false));
    // The line break comes from the caller's format. The first line expected below, "Open Log
    // file...", is written by Open itself.
    log.Print("PostLineButton(%d,%d,%d)\n", 0, 2, 1);
    log.Print("%s\n", "two");

    EXPECT_THAT(texts(readFile(m_path)),
                ElementsAre("Open Log file...", "PostLineButton(0,2,1)", "two"));
    // The file and the debugger are separate outputs: opening the file does not turn debug output
    // on.
    EXPECT_THAT(m_debug, IsEmpty());
}

TEST_F(TraceLogToFileTest, openEmptiesTheFileUnlessAppending) {
    const struct {
        bool append;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {"Open Log file...", "second"}},
        {true, {"Open Log file...", "first", "Open Log file...", "second"}},
    };
    // Both cases use the same path. The second one finds what the first left there, but its own
    // first Open does not append and so empties the file, which is why just four lines are
    // expected.
    for (const auto& c : cases) {
        {
            TraceLogToFile log;
            ASSERT_TRUE(log.Open(true, m_path.c_str(), false));
            log.Print("first\n");
        }
        // The first log is gone by now, its scope having ended, so this is a second start on a
        // file left by an earlier one.
        TraceLogToFile log;
        ASSERT_TRUE(log.Open(true, m_path.c_str(), c.append));
        log.Print("second\n");
        // The log is still open while the file is read, so this also requires that Print's text
        // has reached the file when Print returns.
        EXPECT_EQ(texts(readFile(m_path)), c.expected) << "append " << c.append;
    }
}

// The log holds what callers said: nobody but its owner may read it, even
// under a permissive umask, whether it is new or was there before.
TEST_F(TraceLogToFileTest, theFileIsReadableByItsOwnerAloneNewOrFoundOpenToOthers) {
    auto modeOf = [](const std::string& path) {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        // Drops the file type bits that st_mode also carries and keeps the permissions with the
        // set-id and sticky bits, so the result compares directly with 0600.
        return status.st_mode & 07777;
    };
    // With a umask of 0 the system takes no permission bits away, so a result of 0600 can only
    // come from the log's own doing. The umask belongs to the whole process, so the old one is
    // kept to be put back at the end.
    const mode_t oldMask = ::umask(0);
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "empty");
        const std::string fresh = m_dir.file(append ? "fresh-append.log" : "fresh.log");
        {
            TraceLogToFile log;
            ASSERT_TRUE(log.Open(true, fresh.c_str(), append));
            log.Print("caller said something\n");
        }
        EXPECT_EQ(modeOf(fresh), 0600u);

        const std::string open = m_dir.file(append ? "open-append.log" : "open.log");
        {
            std::FILE* file = std::fopen(open.c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs("earlier\n", file);
            std::fclose(file);
            // Sets the wide mode explicitly, so the starting point does not rest on how fopen
            // creates files.
            ASSERT_EQ(::chmod(open.c_str(), 0666), 0);
        }
        {
            TraceLogToFile log;
            ASSERT_TRUE(log.Open(true, open.c_str(), append));
            log.Print("caller said something\n");
        }
        EXPECT_EQ(modeOf(open), 0600u);
        // Narrowing the permissions must not change what append means: the earlier line survives
        // when appending and is gone otherwise, so the two booleans have to be equal.
        EXPECT_EQ(readFile(open).starts_with("earlier\n"), append);
    }
    ::umask(oldMask);
}

TEST_F(TraceLogToFileTest, unopenablePathFailsAndLeavesNoFile) {
    TraceLogToFile log;
    // The folder in the middle of the path does not exist, and Open does not make it for a path it
    // is given.
    const std::string missing = m_dir.file("no-such-folder/trace.log");
    EXPECT_FALSE(log.Open(true, missing.c_str(), false));
    EXPECT_FALSE(log.hasFile());
    log.Print("nowhere\n"); // must not crash

    ASSERT_TRUE(log.Open(true, m_path.c_str(), false));
    EXPECT_FALSE(log.Open(true, missing.c_str(), true)); // the old file is closed first
    log.Print("after\n");
    // "after" is missing here because the failed second Open left the log without a file: it does
    // not fall back to the one it had. The earlier content stays as it was.
    EXPECT_THAT(texts(readFile(m_path)), ElementsAre("Open Log file..."));
}

TEST_F(TraceLogToFileTest, openWithoutEnableClosesTheFileAndSucceeds) {
    TraceLogToFile log;
    ASSERT_TRUE(log.Open(true, m_path.c_str(), false));
    // With enable false the path is neither opened nor emptied, although append is false too: the
    // opening line of the first Open is still there at the end. Having no file is what was asked
    // for, so the result is true.
    EXPECT_TRUE(log.Open(false, m_path.c_str(), false));
    log.Print("gone\n");
    EXPECT_THAT(texts(readFile(m_path)), ElementsAre("Open Log file..."));
}

TEST_F(TraceLogToFileTest, debugOutputGetsTheTextWithoutTheTime) {
    TraceLogToFile log;
    log.SetDebugOutput(true);
    log.Print("SendRecord(%d,%s)\n", 0, "on");
    // No file was ever opened, so debug output works without one. The text arrives in one piece
    // with its line break, unlike the entries from texts(), which have lost theirs.
    EXPECT_THAT(m_debug, ElementsAre("SendRecord(0,on)\n"));
}

TEST_F(TraceLogToFileTest, aNullTextArgumentPrintsAsNull) {
    TraceLogToFile log;
    log.SetDebugOutput(true);
    const char* none = nullptr;
    // The C standard leaves a null argument for %s undefined. Callers may pass one here, and the
    // log has to print "(null)" and go on with the arguments after it.
    log.Print("SendRingLine(%d,%s,%d)\n", 0, none, 5);
    EXPECT_THAT(m_debug, ElementsAre("SendRingLine(0,(null),5)\n"));
}

TEST_F(TraceLogToFileTest, aFormatThatCannotBeRenderedTracesTheReplacementLine) {
    TraceLogToFile log;
    log.SetDebugOutput(true);
    log.Print("wide %ls\n", L"\xD800"); // a lone surrogate converts to no text
    // The replacement quotes the format unrendered, with its own line break inside the quotes, and
    // then adds a break of its own. The debugger thus gets one text that spans two lines.
    EXPECT_THAT(m_debug, ElementsAre("Invalid message format: 'wide %ls\n'!\n"));
}

TEST_F(TraceLogToFileTest, aLongTextIsCutKeepingItsLineBreak) {
    TraceLogToFile log;
    log.SetDebugOutput(true);
    const std::string text(5000, 'a');
    log.Print("%s\n", text.c_str());
    ASSERT_EQ(m_debug.size(), 1u);
    // Of the 5001 characters formatted, 1023 are left: 1022 letters and the break. Cutting at a
    // length alone would lose the break, which stood at the very end, and the next traced text
    // would run on in the same line.
    EXPECT_EQ(m_debug[0], std::string(1022, 'a') + "\n");
}

TEST_F(TraceLogToFileTest, reportErrorShowsABoxWithTheCaptionThenTracesTheLine) {
    TraceLogToFile log;
    ASSERT_TRUE(log.Open(true, m_path.c_str(), false));
    log.SetCaption("Linkbox2 Internal Error");
    log.ReportError("Message index is not recognized!");

    const auto boxes = m_boxes->requests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Message index is not recognized!");
    EXPECT_EQ(boxes[0].caption, "Linkbox2 Internal Error");
    EXPECT_EQ(boxes[0].type, win32::MB_OK);
    EXPECT_THAT(texts(readFile(m_path)),
                ElementsAre("Open Log file...", "Message index is not recognized!"));
}

TEST_F(TraceLogToFileTest, reportErrorWithoutCaptionUsesTheSystemDefault) {
    TraceLogToFile log;
    log.ReportError("Unable to retrieve message data!");
    const auto boxes = m_boxes->requests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error"); // what a box without a caption of its own shows
}

// The switch for message boxes governs the whole report, not just its box: file and debug output
// are both on here, and neither gets the line.
TEST_F(TraceLogToFileTest, reportErrorWithMessageBoxesOffDoesNothingAtAll) {
    TraceLogToFile log;
    ASSERT_TRUE(log.Open(true, m_path.c_str(), false));
    log.SetDebugOutput(true);
    log.SetMessageBoxes(false);
    log.ReportError("Message index is not recognized!");

    EXPECT_THAT(m_boxes->requests(), IsEmpty());
    EXPECT_THAT(texts(readFile(m_path)), ElementsAre("Open Log file..."));
    EXPECT_THAT(m_debug, IsEmpty());
}

// Boxes that stay open until the test answers them: a box shown without
// waiting keeps its answer pending; a box that is waited for runs, while it
// is open, what the test gives it (as the GUI thread's loop would).
class HeldBoxes final : public win32::MessageBoxPresenter {
public:
    int present(const win32::MessageBoxRequest& request) override {
        // Noted before whileOpen runs, so texts() lists the boxes in the order in which they were
        // opened, also when one opens inside another.
        m_texts.push_back(request.text);
        // Emptied before it is called: if what it runs opens a waiting box itself, that inner call
        // finds nothing to run and the test cannot recurse without end.
        if (whileOpen)
            std::exchange(whileOpen, {})();
        return win32::IDOK;
    }
    void presentWithoutWaiting(const win32::MessageBoxRequest& request,
                               AnswerHandler answered) override {
        m_texts.push_back(request.text);
        // As long as the handler is kept here uncalled, the log has no answer and must treat the
        // box as open.
        m_pending.push_back(std::move(answered));
    }
    void answerAll() {
        // The list is taken out first, so a handler that leads to a new box adds to the fresh
        // m_pending and not to the list being walked.
        for (AnswerHandler& answered : std::exchange(m_pending, {}))
            answered(win32::IDOK);
    }
    const std::vector<std::string>& texts() const { return m_texts; }

    // Runs once, inside the next present(), and must be set anew for a further box.
    std::function<void()> whileOpen;

private:
    std::vector<std::string> m_texts;
    std::vector<AnswerHandler> m_pending;
};

TEST_F(TraceLogToFileTest, aReportRepeatedWhileItsBoxIsOpenIsTracedWithoutAnotherBox) {
    auto boxes = std::make_shared<HeldBoxes>();
    win32::setMessageBoxPresenter(boxes);
    TraceLogToFile log;
    ASSERT_TRUE(log.Open(true, m_path.c_str(), false));
    // Three reports give one box but three traced lines: only the box is held back, the log keeps
    // the full count.
    for (int report = 0; report < 3; ++report)
        log.ReportErrorWithoutWaiting("Message index is not recognized!");
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{"Message index is not recognized!"});

    // Another text has a box of its own, also while the first is open; a box
    // waited for holds back the same report made meanwhile.
    boxes->whileOpen = [&] {
        log.ReportError("Unable to retrieve message data!");
        log.ReportErrorWithoutWaiting("Message index is not recognized!");
    };
    // This opens the second box, and the lambda runs inside it. Its first report matches the box
    // now open, its second the one still pending from the loop, so neither adds a third.
    log.ReportError("Unable to retrieve message data!");
    EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Message index is not recognized!",
                                                        "Unable to retrieve message data!"}));

    // Once answered, the next report shows its box again.
    boxes->answerAll();
    log.ReportErrorWithoutWaiting("Message index is not recognized!");
    log.ReportError("Unable to retrieve message data!");
    // Two boxes from before and one for each of the last two reports. The waiting one closed when
    // present() returned, so it needed no answerAll.
    EXPECT_EQ(boxes->texts().size(), 4u);

    // After the three repeated lines come the two reports made inside the open box and only then
    // the one that opened it: a report that waits is traced once its box is closed, while one held
    // back is traced at once.
    EXPECT_THAT(texts(readFile(m_path)),
                ElementsAre("Open Log file...", "Message index is not recognized!",
                            "Message index is not recognized!", "Message index is not recognized!",
                            "Unable to retrieve message data!", "Message index is not recognized!",
                            "Unable to retrieve message data!", "Message index is not recognized!",
                            "Unable to retrieve message data!"));
}

} // namespace
} // namespace linkctl
