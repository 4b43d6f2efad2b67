#pragma once

// Sends one message as one frame (see FrameFormat.h).

#include "platform/win32/WinTypes.h"

#include <vector>

namespace linkctl {

class CMsg2;
class InetSocket;

// True when every byte of the frame was sent. The buffer belongs to the caller,
// which keeps one per connection; it is replaced by a larger one only when a
// frame needs more room. A message too large to encode is reported as an
// internal error and nothing is sent.
//
// Thread: the connection's write thread, which owns the socket and the buffer.
bool WriteMessageFrame(InetSocket& socket, const CMsg2& message, std::vector<BYTE>& buffer);

} // namespace linkctl
