#include "platform/win32/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace win32 {

namespace {

std::mutex s_sinkLock;
// Shared so that a sink in use survives being replaced by another thread.
std::shared_ptr<const DebugOutputSink> s_sink;

bool isStderrOutputOn() {
    const char* value = std::getenv("CALLWRIGHT_DEBUG_OUTPUT");
    return value && std::strcmp(value, "1") == 0;
}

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
    // With no debugger listening, the output goes nowhere.
    if (!isStderrOutputOn())
        return;
    // One write, so that texts from several threads do not mix within a text.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void setDebugOutputSink(DebugOutputSink sink) {
    auto replacement = sink ? std::make_shared<const DebugOutputSink>(std::move(sink)) : nullptr;
    std::lock_guard guard(s_sinkLock);
    s_sink = std::move(replacement);
}

} // namespace win32
