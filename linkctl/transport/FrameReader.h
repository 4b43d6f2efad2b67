#pragma once

// Cuts the received byte stream into frames (see FrameFormat.h), byte by byte,
// and hands each payload to its sink. It allocates nothing: a payload is
// collected in a fixed buffer of the largest size the link control accepts.
//
// Lifetime and thread: one per read thread, used by that thread alone. The sink
// is borrowed and must outlive the reader's use of it.

#include "linkctl/transport/FrameFormat.h"
#include "platform/win32/WinTypes.h"

#include <array>

namespace linkctl {

class IScoraMessageReceiver;

class FrameReader {
public:
    explicit FrameReader(IScoraMessageReceiver* sink = nullptr)
        : m_sink(sink) {}

    // Feeds one byte. Returns false when the stream is not acceptable: a length
    // above the limit (at its fourth byte), a check word that does not match the
    // length (at its fourth byte) or a payload that the sink refuses. After a
    // false result the reader is ready for a new frame. A complete payload goes
    // to the sink, whose answer is returned; without a sink the answer is true.
    // A frame of length 0 is handed over as soon as its check word is complete.
    bool PutByte(BYTE byte);

private:
    enum State { CollectingLength = 0, CollectingCheckWord = 1, CollectingPayload = 2 };

    bool completeFrame();

    std::array<BYTE, MaxReceivedPayload> m_payload;
    int m_state = CollectingLength;
    DWORD m_position = 0;
    DWORD m_frameLength = 0;
    DWORD m_checkWord = 0;
    IScoraMessageReceiver* m_sink;
};

} // namespace linkctl
