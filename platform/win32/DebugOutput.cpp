#include "platform/win32/DebugOutput.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace win32 {

namespace {

std::mutex s_sinkLock;
// Shared so that a sink in use survives being replaced by another thread.
std::shared_ptr<const DebugOutputSink> s_sink;

std::shared_ptr<const DebugOutputSink> currentSink() {
    std::lock_guard guard(s_sinkLock);
    return s_sink;
}

} // namespace

void OutputDebugString(std::string_view text) {
    if (const auto sink = currentSink()) {
        (*sink)(text);
        return;
    }
    // There is no debugger to listen: whoever asked for the output (the link
    // control's "EnableDebugOut") reads it on stderr. One write, so that texts from several threads do not mix within a text.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void setDebugOutputSink(DebugOutputSink sink) {
    auto replacement = sink ? std::make_shared<const DebugOutputSink>(std::move(sink)) : nullptr;
    std::lock_guard guard(s_sinkLock);
    s_sink = std::move(replacement);
}

} // namespace win32
