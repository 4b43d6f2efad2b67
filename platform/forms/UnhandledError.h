#pragma once

// A run-time error that no desk handler traps and that reaches the event loop
// (a user's click, a timer tick, a menu, a marshalled call) ends the program
// with the run-time's message, as the Parts expect of an untrapped error.
// Exceptions must never unwind through Qt, so every entry point from the event
// loop into desk code runs through runGuarded.
//
// Thread: the GUI thread.

#include <QString>

#include <functional>

namespace forms {

class RuntimeError;

// Exit code of a program ended by an untrapped error. 0, so the launcher does
// not start a desk again that would fail the same way (it restarts on non-zero).
inline constexpr int ExitCodeAfterFatalError = 0;

// The message text: "Run-time error 'n':" + two line ends + description.
QString unhandledErrorText(const RuntimeError& error);

// Shows the message (App.Title, critical icon, OK) and ends the process with
// ExitCodeAfterFatalError, unless a handler is installed.
void reportUnhandledError(const RuntimeError& error);

// Tests install a handler that records the error instead; an empty handler
// restores the default. Returns the previous handler.
using UnhandledErrorHandler = std::function<void(const RuntimeError&)>;
UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler);

// Runs an event-loop entry point; any error that escapes it is reported as
// unhandled. A std::exception that is not a RuntimeError counts as error 51
// ("Internal error") with its text as description.
void runGuarded(const std::function<void()>& entry) noexcept;

} // namespace forms
