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

// Before the QApplication is made: the program's pixels go to an X server
// through its connection, not through shared memory, unless the environment
// already says how (QT_XCB_NO_MITSHM). With shared memory the toolkit makes a
// round trip to the server before it paints over pixels it has handed over
// since the last one, and the desk repaints small parts often, each where it
// painted last (a chat line, a lamp, the clock): each paint paid that round
// trip and the wake-ups of two threads. A remote display has no shared memory
// anyway. startApplicationOrExit calls it.
void keepPixelsOffSharedMemory();

// The QApplication for the command line. When no display can be opened it
// writes "<program>: cannot open a display ..." and the toolkit's reason, on
// one line, to stderr and ends the process with NoDisplayExitCode; it does not
// return then.
std::unique_ptr<QApplication> startApplicationOrExit(int& argc, char** argv);

} // namespace forms
