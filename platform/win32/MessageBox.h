#pragma once

// Message boxes. Who shows them is pluggable: by default the text goes to
// stderr and the box answers with its default button; the desk installs a
// presenter that shows a real dialog; tests install a MessageBoxRecorder.
//
// Thread contract: MessageBox may be called from any thread and blocks that
// thread until the presenter answers. A presenter that needs a particular
// thread (a GUI) must hand the request over to it itself.
// MessageBoxWithoutWaiting may be called from any thread too and returns
// before the box is answered: for a report that must not hold up what its
// caller does next (the delivery of the link's events).

#include "platform/win32/WinTypes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace win32 {

// Button sets, icons, default button and modality, with their Windows values.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;
inline constexpr UINT MB_APPLMODAL = 0x0;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxRequest {
    std::string text;    // UTF-8
    std::string caption; // UTF-8; empty means the default caption "Error"
    UINT type = MB_OK;
};

// The answer a box gives when nobody chooses: its default button.
int defaultAnswer(UINT type);

class MessageBoxPresenter {
public:
    using AnswerHandler = std::function<void(int answer)>;

    virtual ~MessageBoxPresenter() = default;
    virtual int present(const MessageBoxRequest& request) = 0;
    // Shows the box and returns at once; answered runs once the box is
    // answered, on whichever thread answers it. A presenter that answers at
    // once (the stderr presenter, the recorder) answers before it returns.
    virtual void presentWithoutWaiting(const MessageBoxRequest& request, AnswerHandler answered) {
        const int answer = present(request);
        if (answered)
            answered(answer);
    }
};

// Writes "caption: text" to stderr and answers with the default button.
class StderrMessageBoxPresenter final : public MessageBoxPresenter {
public:
    int present(const MessageBoxRequest& request) override;
};

// Keeps every request and answers from a script (the default button once the
// script is used up). For tests.
class MessageBoxRecorder final : public MessageBoxPresenter {
public:
    int present(const MessageBoxRequest& request) override;
    void queueAnswer(int answer);
    std::vector<MessageBoxRequest> requests() const;
    // Forgets the requests and any answers not used yet.
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<MessageBoxRequest> m_requests;
    std::vector<int> m_answers;
};

// Installs a presenter for the whole process; returns the one it replaces
// (nullptr for the stderr presenter). nullptr restores the stderr presenter.
// A presenter in use by another thread's box lives until that box is answered.
std::shared_ptr<MessageBoxPresenter>
setMessageBoxPresenter(std::shared_ptr<MessageBoxPresenter> presenter);

// Shows the box through the installed presenter and returns its answer. An
// empty caption reaches the presenter as "Error".
int MessageBox(const std::string& text, const std::string& caption, UINT type);

// The same box, shown without waiting for its answer (see
// MessageBoxPresenter::presentWithoutWaiting); answered may be empty.
void MessageBoxWithoutWaiting(const std::string& text, const std::string& caption, UINT type,
                              MessageBoxPresenter::AnswerHandler answered);

} // namespace win32
