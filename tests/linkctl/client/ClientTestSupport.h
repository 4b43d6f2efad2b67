#pragma once

// What the client's tests share: the end of every test that started write
// threads, and a server address that refuses connections.

#include "linkctl/client/WriteThread.h"
#include "tests/linkctl/transport/BoundedWait.h"
#include "tests/linkctl/transport/LoopbackServer.h"

#include <chrono>
#include <string>

namespace linkctl::test {

inline bool writeThreadsEndWithinBound() {
    return WaitForWriteThreads(static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(WaitBound).count()));
}

// 127.0.0.1 with a port that a server had a moment ago and nobody has now.
inline std::string refusingAddress() {
    LoopbackServer gone;
    return gone.text();
}

} // namespace linkctl::test
