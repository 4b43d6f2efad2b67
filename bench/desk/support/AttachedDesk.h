#pragma once

// A whole desk loaded on a desk machine that logs in, joins the remembered
// show and attaches by itself, and the event-loop helpers that drive it.
//
// Thread: the GUI thread.

#include <chrono>
#include <functional>
#include <memory>

class DeskMachine;
class frmScora;

namespace bench {

// The desk's event loop runs for that long, as it would on a screener's machine.
void runEventLoopFor(std::chrono::milliseconds duration);

// Runs the event loop until condition holds; false when `bound` passed first.
bool pumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds bound = std::chrono::seconds(10));

// Loads the desk and waits until it is attached to a show of `lines` lines and
// has settled (the attach's own work done); null when it did not attach.
// The desk must be unloaded before the process ends, as its link control's
// threads must be stopped.
std::unique_ptr<frmScora> loadAttachedDesk(DeskMachine& machine, int lines);

// The benchmark program's main: runs the benchmarks the arguments select, then
// unloads the desk they left loaded.
int runBenchmarksThenUnload(int argc, char** argv, std::unique_ptr<frmScora>& desk);

} // namespace bench
