#pragma once

// The link control's trace log: optionally a text file with the local time in
// front of every line, optionally the debugger output, and message boxes for
// internal errors. One instance serves the whole process (Instance), set up
// once when the module is loaded; tests make instances of their own.
//
// Thread contract: Print and ReportError may be called from any thread. A
// line (time prefix and text) goes to the file in one piece and is flushed.
// ReportError blocks its caller until the message box is answered. The
// setters are meant for the module's start, before other threads trace, but
// are safe at any time.

#include "linkctl/trace/OwnedCString.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace linkctl {

class TraceLogToFile {
public:
    // A formatted trace text holds at most this many characters; a longer one
    // is cut, keeping its final line break.
    static constexpr std::size_t MaxTextLength = 1023;

    // The process's trace log, made on first use and destroyed at process exit.
    static TraceLogToFile& Instance();

    TraceLogToFile();
    virtual ~TraceLogToFile();
    TraceLogToFile(const TraceLogToFile&) = delete;
    TraceLogToFile& operator=(const TraceLogToFile&) = delete;

    // Formats like printf and writes the text to the file (after the time
    // prefix) and to the debugger output. Formats nothing while neither is on.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // An internal error: while message boxes are on, shows the text in a box
    // with the caption and then traces it as one line; otherwise does nothing.
    // The same text reported again while its box is still open is traced
    // only: a fault that repeats (a server sending one bad message after
    // another) must not stack up boxes that each need an answer.
    void ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same for a caller that must not wait for the box (the dispatch of
    // received messages, whose next events would be held back): the box is
    // shown without waiting, the line traced at once.
    void ReportErrorWithoutWaiting(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Closes any open file; with enable set, opens path for appending or as a
    // new file and returns false when that fails. Traces "Open Log file...".
    // The file holds caller texts: it is made readable by its owner alone
    // (0600), and a file of the user's own found open to others is closed to
    // them, also when appending.
    bool Open(bool enable, const char* path, bool append);

    void SetDebugOutput(bool on) { m_debugOutput = on; }
    void SetMessageBoxes(bool on) { m_messageBoxes = on; }
    // The caption of the message boxes; null gives the system's default.
    void SetCaption(const char* text);

    bool hasFile() const { return m_hasFile; }

    // True while a box of this log is waiting to be shown or is open: its
    // answer runs the code of the module that reported it, so that module
    // must stay loaded until then (DllCanUnloadNow).
    bool hasOpenBoxes() const;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // The texts whose boxes are open. Shared with the answers of boxes shown
    // without waiting, which may come after this log has gone.
    struct OpenBoxes {
        std::mutex mutex;
        std::set<std::string> texts;
        // True when no box with the text was open: the caller shows one.
        bool claim(const std::string& text);
        void release(const std::string& text);
        bool any();
    };

    enum class BoxWait { UntilAnswered, No };

    void writeText(const char* text);
    std::string caption();
    // Formats the report, shows its box unless one with the text is open,
    // then traces the text.
    void report(BoxWait wait, const char* format, std::va_list args);

    std::mutex m_mutex; // guards the file and the caption
    std::unique_ptr<std::FILE, FileCloser> m_logFile;
    std::atomic<bool> m_hasFile{false};
    std::atomic<bool> m_debugOutput{false};
    std::atomic<bool> m_messageBoxes{true};
    OwnedCString m_caption;
    std::shared_ptr<OpenBoxes> m_openBoxes = std::make_shared<OpenBoxes>();
};

// The process's trace log, as the link control's own code writes to it.
inline TraceLogToFile& trace() {
    return TraceLogToFile::Instance();
}

// What the trace prints for a text: the text, or "(null)" when it is missing.
inline const char* traceText(const char* text) {
    return text ? text : "(null)";
}

} // namespace linkctl
