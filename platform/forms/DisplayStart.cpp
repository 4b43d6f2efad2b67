#include "platform/forms/DisplayStart.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace forms {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// What the toolkit says while it opens the display: held back, so that a
// missing display ends with our one line only (which quotes it), and handed on
// unchanged once the display is open. The context's strings are literals of the toolkit.
QList<HeldMessage>* s_heldMessages = nullptr;
QtMessageHandler s_previousHandler = nullptr;
const char* s_programName = "";

// What the toolkit said while it failed, on the same line: why the display
// did not open (which display it tried, a library its platform plugin lacks).
// Its final words are taken only when it said nothing before them: they say
// that it gave up, not why.
QByteArray toolkitReason(const QString& finalWords) {
    QStringList said;
    for (const HeldMessage& message : *s_heldMessages)
        said.append(message.text.simplified());
    if (said.isEmpty())
        said.append(finalWords.section(QLatin1Char('\n'), 0, 0).simplified());
    said.removeAll(QString());
    return said.join(QStringLiteral("; ")).toLocal8Bit();
}

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        s_heldMessages->append(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray reason = toolkitReason(text);
    std::fprintf(stderr,
                 "%s: cannot open a display (DISPLAY=%s): the desk needs a graphical "
                 "display; without one, run it under xvfb-run (the toolkit says: %s)\n",
                 s_programName, display.isEmpty() ? "unset" : display.constData(),
                 reason.isEmpty() ? "nothing" : reason.constData());
    std::fflush(stderr);
    // The toolkit is half built and nothing of ours is open yet: leave at once.
    std::_Exit(NoDisplayExitCode);
}

} // namespace

void keepPixelsOffSharedMemory() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

std::unique_ptr<QApplication> startApplicationOrExit(int& argc, char** argv) {
    keepPixelsOffSharedMemory();
    static std::string programName;
    programName = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "desk";
    s_programName = programName.c_str();

    QList<HeldMessage> held;
    s_heldMessages = &held;
    s_previousHandler = qInstallMessageHandler(holdOrExit);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(s_previousHandler);
    s_heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

} // namespace forms
