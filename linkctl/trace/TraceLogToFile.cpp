#include "linkctl/trace/TraceLogToFile.h"

#include "platform/win32/DebugOutput.h"
#include "platform/win32/LocalTime.h"
#include "platform/win32/MessageBox.h"

#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace linkctl {

namespace {

using TextBuffer = char[TraceLogToFile::MaxTextLength + 1];

// Formats into buffer. A format the C library cannot render gives the
// replacement line naming the format; a text too long is cut, keeping the
// line break that ended it.
void formatText(TextBuffer& buffer, const char* format, std::va_list args) {
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) {
        std::snprintf(buffer, sizeof buffer, "Invalid message format: '%s'!\n", format);
        return;
    }
    const std::size_t formatLength = std::strlen(format);
    if (static_cast<std::size_t>(length) > TraceLogToFile::MaxTextLength && formatLength > 0 &&
        format[formatLength - 1] == '\n')
        buffer[TraceLogToFile::MaxTextLength - 1] = '\n';
}

// Opens the log for appending or as an empty file, readable and writable by
// its owner alone: it holds what callers said. A file of the user's own that
// was left open to others is closed to them too, whichever way it is opened;
// a file of another owner (a shared path set by an administrator) keeps its
// mode.
std::FILE* openPrivately(const char* path, bool append) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path, flags, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(fd, status.st_mode & S_IRWXU);
    std::FILE* file = ::fdopen(fd, append ? "a" : "w");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace

TraceLogToFile& TraceLogToFile::Instance() {
    static TraceLogToFile instance;
    return instance;
}

TraceLogToFile::TraceLogToFile() = default;
TraceLogToFile::~TraceLogToFile() = default;

void TraceLogToFile::Print(const char* format, ...) {
    if (!m_hasFile && !m_debugOutput)
        return;
    TextBuffer text;
    std::va_list args;
    va_start(args, format);
    formatText(text, format, args);
    va_end(args);
    writeText(text);
}

void TraceLogToFile::writeText(const char* text) {
    if (m_debugOutput)
        win32::OutputDebugString(text);

    std::lock_guard lock(m_mutex);
    if (!m_logFile)
        return;
    win32::SYSTEMTIME now{};
    win32::GetLocalTime(&now);
    std::fprintf(m_logFile.get(), "%4.4u-%2.2u-%2.2u %2.2u:%2.2u:%2.2u.%3.3u: ", now.wYear,
                 now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    std::fputs(text, m_logFile.get());
    std::fflush(m_logFile.get());
}

bool TraceLogToFile::OpenBoxes::claim(const std::string& text) {
    std::lock_guard lock(mutex);
    return texts.insert(text).second;
}

void TraceLogToFile::OpenBoxes::release(const std::string& text) {
    std::lock_guard lock(mutex);
    texts.erase(text);
}

bool TraceLogToFile::OpenBoxes::any() {
    std::lock_guard lock(mutex);
    return !texts.empty();
}

bool TraceLogToFile::hasOpenBoxes() const {
    return m_openBoxes->any();
}

std::string TraceLogToFile::caption() {
    std::lock_guard lock(m_mutex);
    return m_caption.get() ? m_caption.get() : std::string();
}

void TraceLogToFile::ReportError(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(BoxWait::UntilAnswered, format, args);
    va_end(args);
}

void TraceLogToFile::ReportErrorWithoutWaiting(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(BoxWait::No, format, args);
    va_end(args);
}

void TraceLogToFile::report(BoxWait wait, const char* format, std::va_list args) {
    if (!m_messageBoxes)
        return;
    TextBuffer text;
    formatText(text, format, args);
    if (m_openBoxes->claim(text)) {
        if (wait == BoxWait::UntilAnswered) {
            win32::MessageBox(text, caption(), win32::MB_OK);
            m_openBoxes->release(text);
        } else {
            win32::MessageBoxWithoutWaiting(
                text, caption(), win32::MB_OK,
                [boxes = m_openBoxes, shown = std::string(text)](int) { boxes->release(shown); });
        }
    }
    Print("%s\n", text);
}

bool TraceLogToFile::Open(bool enable, const char* path, bool append) {
    {
        std::lock_guard lock(m_mutex);
        m_hasFile = false;
        m_logFile.reset();
        if (enable) {
            m_logFile.reset(path ? openPrivately(path, append) : nullptr);
            if (!m_logFile)
                return false;
            m_hasFile = true;
        }
    }
    Print("Open Log file...\n");
    return true;
}

void TraceLogToFile::SetCaption(const char* text) {
    std::lock_guard lock(m_mutex);
    m_caption.Assign(text);
}

} // namespace linkctl
