#pragma once

// The application object of a windowed program. Without a display the toolkit
// aborts the process with its own several-line message; a screener's session
// (or a service script) gets one clear line, which ends with the toolkit's own
// reason, and an ordinary exit code instead.
//
// Thread: the main thread, before anything else of the toolkit.

#include <QApplication>

#include <memory>

namespace forms {

// The exit code of a program that found no display.
inline constexpr int NoDisplayExitCode = 2;

// The QApplication for the command line. When no display can be opened it
// writes "<program>: cannot open a display ..." and the toolkit's reason, on
// one line, to stderr and ends the process with NoDisplayExitCode; it does not
// return then.
std::unique_ptr<QApplication> startApplicationOrExit(int& argc, char** argv);

} // namespace forms
