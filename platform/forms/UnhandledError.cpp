/*
 * Deals with errors that escape code called from the event loop. runGuarded turns whatever was
 * thrown into a RuntimeError for reportUnhandledError, which calls the installed handler or else
 * shows the message and ends the process.
 */
#include "platform/forms/UnhandledError.h"

#include "platform/forms/App.h"
#include "platform/forms/MessagePump.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

#include <QString>

#include <cstdio>
#include <utility>

namespace forms {

namespace {

constexpr std::int32_t InternalError = 51;

UnhandledErrorHandler& installedHandler()
{
    // Built at first use, so a handler can be installed even during static initialization.
    static UnhandledErrorHandler handler;
    return handler;
}

} // namespace

QString unhandledErrorText(const RuntimeError& error)
{
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.description());
}

void reportUnhandledError(const RuntimeError& error)
{
    if (installedHandler()) {
        // With a handler installed the process is not ended here, and control returns to the event
        // loop.
        installedHandler()(error);
        return;
    }
    // Written first, so the error is on record even if the message box fails.
    std::fprintf(stderr, "%s\n", error.what());
    try {
        MsgBox(unhandledErrorText(error), MsgBoxButtons::OkOnly, MsgBoxIcon::Critical);
    } catch (...) {
        // Ending the program matters more than the message.
    }
    ExitProcess(ExitCodeAfterFatalError);
}

UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

// Being noexcept, it ends the program through std::terminate if the installed handler itself
// throws.
void runGuarded(const std::function<void()>& entry) noexcept
{
    try {
        entry();
    } catch (const RuntimeError& error) {
        reportUnhandledError(error);
    } catch (const std::exception& error) {
        reportUnhandledError(RuntimeError(InternalError, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        reportUnhandledError(RuntimeError(InternalError, QStringLiteral("Internal error")));
    }
}

} // namespace forms
