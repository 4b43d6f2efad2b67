/*
 * Runs a three-state machine, one byte per call; m_state and m_position keep its place between
 * calls, and each finished field sets m_position back to zero.
 */
#include "linkctl/transport/FrameReader.h"

#include "linkctl/transport/IScoraMessageReceiver.h"

namespace linkctl {

namespace {

constexpr DWORD WordSize = 4;

} // namespace

bool FrameReader::PutByte(BYTE byte) {
    switch (m_state) {
    case CollectingLength:
        // Four shifts push out the previous frame's value, so it needs no clearing.
        m_frameLength = (m_frameLength << 8) | byte;
        if (++m_position < WordSize)
            return true;
        m_position = 0;
        if (m_frameLength > MaxReceivedPayload)
            return false;
        m_state = CollectingCheckWord;
        return true;

    case CollectingCheckWord:
        m_checkWord = (m_checkWord << 8) | byte;
        if (++m_position < WordSize)
            return true;
        m_position = 0;
        // Undoes the mask: for length 5, the word 0x9E3779BC becomes 5.
        m_checkWord ^= FrameCheckMask;
        if (m_checkWord != m_frameLength) {
            m_state = CollectingLength;
            return false;
        }
        // An empty payload is complete already; waiting for a byte would take
        // the first byte of the next frame.
        if (m_frameLength == 0)
            return completeFrame();
        m_state = CollectingPayload;
        return true;

    case CollectingPayload:
        // Stays in bounds because larger lengths were refused before this state.
        m_payload[m_position++] = byte;
        if (m_position < m_frameLength)
            return true;
        return completeFrame();
    }
    return true;
}

bool FrameReader::completeFrame() {
    // Reset before the sink is called, so a refused payload also leaves the reader ready.
    m_state = CollectingLength;
    m_position = 0;
    return m_sink ? m_sink->OnFrame(m_payload.data(), m_frameLength) : true;
}

} // namespace linkctl
