#pragma once

// The debugger output: a text stream for developers, off unless switched on.
// Switched on by the environment variable CALLWRIGHT_DEBUG_OUTPUT=1 (to stderr)
// or by installing a sink (tests).

#include <functional>
#include <string_view>

namespace win32 {

// Sends the text as it is (callers end their lines themselves). Any thread.
void OutputDebugString(std::string_view text);

using DebugOutputSink = std::function<void(std::string_view)>;
// Replaces the sink for the whole process; an empty sink restores the default.
void setDebugOutputSink(DebugOutputSink sink);

} // namespace win32
