// Texts from other desks reach the desk through the server: of any type, for
// any line, with any characters. Fed into a headless desk whose link control
// has no connection (so every answer it posts is refused and reported), none
// may end the desk, trip a sanitizer, reach past the caller records and grid
// rows, or grow the chat history past its 50 lines.
//
// Input: byte 0 the text type and byte 1 the line (each a signed byte; flag 16
// puts the line at the far ends of 32 bits instead), byte 2 the flags (1 grid
// enabled, 2 history enabled, 4 a 24-line show, 8 the text as UTF-16 code
// units rather than 8-bit characters), then the text.

#include "desk/app/frmScora.h"
#include "desk/callerdata/CallerTexts.h"

#include "tests/hubsim/HubsimProcess.h"

#include "platform/com/Apartment.h"
#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/DialogPresenter.h"

#include <QApplication>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Every box is answered as if the screener clicked OK; nothing else is shown.
class AnswerEverything final : public forms::DialogPresenter {
public:
    forms::MsgBoxResult messageBox(const forms::MsgBoxRequest&) override {
        return forms::MsgBoxResult::Ok;
    }
    void runModal(forms::Form& form) override { form.hide(); }
    bool commonDialog(forms::CommonDialog&, forms::CommonDialogAction) override { return false; }
    void popupMenu(forms::Form&, forms::Menu&) override {}
};

// Made at the start and ended before the program's own static objects go, as
// a program's main() would: Qt's per-thread caches are freed with the application.
QApplication* s_application = nullptr;
frmScora* s_desk = nullptr;
std::filesystem::path s_registryFolder;

enum Flags : std::uint8_t {
    GridEnabled = 1,
    HistoryEnabled = 2,
    TwentyFourLines = 4,
    Utf16Text = 8,
    FarLine = 16,
};

void registerLinkControl() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "callwright-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        std::abort();
    setenv("CALLWRIGHT_REGISTRY_DIR", folder.c_str(), 1);
    s_registryFolder = folder;
    if (hubsim::test::runProgram({CALLWRIGHT_REGSVR, LINKBOX2A_PATH}) != 0)
        std::abort();
}

void closeDesk() {
    if (s_desk->isLoaded())
        s_desk->unload();
    delete s_desk;
    delete s_application;
    std::error_code ignored;
    std::filesystem::remove_all(s_registryFolder, ignored);
}

QString textOf(const std::uint8_t* data, std::size_t size, bool utf16) {
    if (!utf16)
        return QString::fromLatin1(reinterpret_cast<const char*>(data),
                                   static_cast<qsizetype>(size));
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<qsizetype>(i / 2)] =
            QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    return text;
}

bool historyIsBounded(frmScora& desk) {
    const int counted = desk.state.callerData.ChatLineCount;
    const auto lines = desk.MessageWindow.text().count(QStringLiteral("\r\n"));
    return counted >= 0 && counted <= 50 && lines == counted;
}

// What a desk sets up once, at its first cell, chat line or box (fonts,
// pictures), is set up here, so that the fuzzer's leak check looks at what
// the texts themselves leave behind.
void warmUp(frmScora& desk) {
    const QString chat = QStringLiteral("bob\x02"
                                        "0\x02"
                                        "0\x03");
    for (int lineCount : {12, 24}) {
        desk.state.session.LineCount = lineCount;
        desk.DataGrid.setRows(lineCount + 1);
        desk.DataGrid.setEnabled(true);
        desk.MessageWindow.setEnabled(true);
        Scora_SendText(desk.callerData(), 0, 0, QStringLiteral("Ann"), 3);
        Scora_SendText(desk.callerData(), 0, 4, chat + QStringLiteral("<u>fire"), 0);
        Scora_SendText(desk.callerData(), 0, 4, chat + QStringLiteral("<b>hi"), 0);
    }
}

} // namespace

// The system's font configuration, read once as the window's first control is
// made, keeps blocks that the leak check counts while the process lives; the
// fuzzer checks for leaks while it does.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerLinkControl();
    static int applicationArgc = *argc;
    s_application = new QApplication(applicationArgc, *argv);
    forms::setDialogPresenter(std::make_shared<AnswerEverything>());
    CoInitialize();
    forms::installApartmentHook();
    s_desk = new frmScora;
    s_desk->endProgram = [](int) {
    };
    s_desk->load();
    warmUp(*s_desk);
    std::atexit(closeDesk);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    frmScora& desk = *s_desk;
    const std::int32_t type = static_cast<std::int8_t>(data[0]);
    const auto near = static_cast<std::int8_t>(data[1]);
    const std::uint8_t flags = data[2];
    const std::int32_t line =
        (flags & FarLine) ? (near < 0 ? INT_MIN - near - 1 : INT_MAX - near) : near;
    desk.state.session.LineCount = (flags & TwentyFourLines) ? 24 : 12;
    desk.DataGrid.setRows(desk.state.session.LineCount + 1);
    desk.DataGrid.setEnabled((flags & GridEnabled) != 0);
    desk.MessageWindow.setEnabled((flags & HistoryEnabled) != 0);

    Scora_SendText(desk.callerData(), 0, type, textOf(data + 3, size - 3, (flags & Utf16Text) != 0),
                   line);

    if (!historyIsBounded(desk) || desk.DataGrid.rows() != desk.state.session.LineCount + 1)
        std::abort();
    return 0;
}
