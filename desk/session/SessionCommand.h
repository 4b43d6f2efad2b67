#pragma once

// A command of the Connection menu, as RunSessionCommand takes it: a procedure
// of the session and the values it is called with, copied in when the command
// is made. A command may run after whoever asked for it has returned (once a
// running event handler of the link control is through), so it holds nothing
// of its asker's: no lambda and no reference to a local, which the type does
// not take.
//
// Thread: the GUI thread.

#include <functional>
#include <type_traits>
#include <utility>

struct DeskContext;

class SessionCommand {
public:
    // A procedure whose parameters are references to non-const objects (a
    // result handed back to the asker) is refused at compile time: the asker
    // may be gone by the time it runs.
    template <typename... Parameters>
    SessionCommand(void (*procedure)(DeskContext&, Parameters...),
                   std::decay_t<Parameters>... arguments)
        : m_run([procedure, ... arguments = std::move(arguments)](DeskContext& desk) {
            procedure(desk, arguments...);
        }) {}

    void operator()(DeskContext& desk) const { m_run(desk); }

private:
    std::function<void(DeskContext&)> m_run;
};
