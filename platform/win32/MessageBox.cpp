#include "platform/win32/MessageBox.h"

#include <array>
#include <cstdio>
#include <span>

namespace win32 {

namespace {

constexpr auto s_defaultCaption = "Error";

std::span<const int> buttonsOf(UINT type) {
    static constexpr std::array ok{IDOK};
    static constexpr std::array okCancel{IDOK, IDCANCEL};
    static constexpr std::array abortRetryIgnore{IDABORT, IDRETRY, IDIGNORE};
    static constexpr std::array yesNoCancel{IDYES, IDNO, IDCANCEL};
    static constexpr std::array yesNo{IDYES, IDNO};
    static constexpr std::array retryCancel{IDRETRY, IDCANCEL};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return okCancel;
    case MB_ABORTRETRYIGNORE:
        return abortRetryIgnore;
    case MB_YESNOCANCEL:
        return yesNoCancel;
    case MB_YESNO:
        return yesNo;
    case MB_RETRYCANCEL:
        return retryCancel;
    default:
        // MB_OK, and button sets we do not know: a box always has an OK button.
        return ok;
    }
}

std::mutex s_presenterLock;
// Null means the stderr presenter. Shared, so that a presenter in use by one
// thread is not destroyed when another thread installs a different one.
std::shared_ptr<MessageBoxPresenter> s_presenter;

std::shared_ptr<MessageBoxPresenter> currentPresenter() {
    {
        std::lock_guard guard(s_presenterLock);
        if (s_presenter)
            return s_presenter;
    }
    static const auto stderrPresenter = std::make_shared<StderrMessageBoxPresenter>();
    return stderrPresenter;
}

} // namespace

int defaultAnswer(UINT type) {
    const auto buttons = buttonsOf(type);
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    // A default button past the last one falls back to the first.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int StderrMessageBoxPresenter::present(const MessageBoxRequest& request) {
    const std::string line =
        (request.caption.empty() ? s_defaultCaption : request.caption) + ": " + request.text + "\n";
    // One write, so that boxes from several threads do not mix within a line.
    std::fwrite(line.data(), 1, line.size(), stderr);
    return defaultAnswer(request.type);
}

int MessageBoxRecorder::present(const MessageBoxRequest& request) {
    std::lock_guard guard(m_mutex);
    m_requests.push_back(request);
    if (m_answers.empty())
        return defaultAnswer(request.type);
    const int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}

void MessageBoxRecorder::queueAnswer(int answer) {
    std::lock_guard guard(m_mutex);
    m_answers.push_back(answer);
}

std::vector<MessageBoxRequest> MessageBoxRecorder::requests() const {
    std::lock_guard guard(m_mutex);
    return m_requests;
}

void MessageBoxRecorder::clear() {
    std::lock_guard guard(m_mutex);
    m_requests.clear();
    m_answers.clear();
}

std::shared_ptr<MessageBoxPresenter>
setMessageBoxPresenter(std::shared_ptr<MessageBoxPresenter> presenter) {
    std::lock_guard guard(s_presenterLock);
    s_presenter.swap(presenter);
    return presenter;
}

int MessageBox(const std::string& text, const std::string& caption, UINT type) {
    const MessageBoxRequest request{text, caption.empty() ? s_defaultCaption : caption, type};
    // Presented outside the lock: a box blocks until it is answered.
    return currentPresenter()->present(request);
}

void MessageBoxWithoutWaiting(const std::string& text, const std::string& caption, UINT type,
                              MessageBoxPresenter::AnswerHandler answered) {
    const MessageBoxRequest request{text, caption.empty() ? s_defaultCaption : caption, type};
    currentPresenter()->presentWithoutWaiting(request, std::move(answered));
}

} // namespace win32
