#pragma once

// The debugger output: a text stream for developers. It goes to stderr, or to
// the sink installed in its place (tests); only those who were asked to (the
// link control's "EnableDebugOut") write to it.

#include <functional>
#include <string_view>

namespace win32 {

// Sends the text as it is (callers end their lines themselves). Any thread.
void OutputDebugString(std::string_view text);

using DebugOutputSink = std::function<void(std::string_view)>;
// Replaces the sink for the whole process; an empty sink restores the default.
void setDebugOutputSink(DebugOutputSink sink);

} // namespace win32
