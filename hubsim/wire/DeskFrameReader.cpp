/*
 * Rebuilds frames from input cut at arbitrary points, keeping the partial header and payload
 * between calls. A call yields at most one frame and leaves the rest in `input`, so the caller
 * feeds again after each Frame. Once a frame is refused, later calls return Refused and take
 * nothing.
 */
#include "hubsim/wire/DeskFrameReader.h"

#include "linkctl/message/BigEndian.h"
#include "linkctl/transport/FrameFormat.h"

#include <algorithm>

namespace hubsim {

DeskFrameReader::Result DeskFrameReader::feed(std::span<const std::uint8_t>& input) {
    if (!m_refusal.empty())
        return Result::Refused;
    if (m_headerBytes == linkctl::FrameHeaderSize && m_payload.size() == m_length) {
        // The last frame was handed over: start the next one.
        m_headerBytes = 0;
        m_payload.clear();
    }
    while (m_headerBytes < linkctl::FrameHeaderSize) {
        if (input.empty())
            return Result::NeedMore;
        m_header[m_headerBytes++] = input.front();
        input = input.subspan(1);
        // Checked before the remaining header bytes arrive, so a bad length is refused at once and
        // m_length stays within bounds.
        if (m_headerBytes == 4) {
            m_length = linkctl::readBigEndian32(m_header);
            if (m_length < kMinPayload || m_length > kMaxPayload)
                return refuse("frame length " + std::to_string(m_length) + " is outside " +
                              std::to_string(kMinPayload) + " to " + std::to_string(kMaxPayload));
        }
    }
    if (m_payload.empty() &&
        linkctl::readBigEndian32(m_header + 4) != linkctl::frameCheckWord(m_length))
        return refuse("bad check word in a frame of length " + std::to_string(m_length));
    // With a length of 10, 4 bytes held and 20 in the input, this takes 6 and leaves 14 for the
    // next frame.
    const std::size_t taken = std::min<std::size_t>(input.size(), m_length - m_payload.size());
    m_payload.insert(m_payload.end(), input.begin(), input.begin() + taken);
    input = input.subspan(taken);
    return m_payload.size() == m_length ? Result::Frame : Result::NeedMore;
}

DeskFrameReader::Result DeskFrameReader::refuse(std::string reason) {
    m_refusal = std::move(reason);
    return Result::Refused;
}

} // namespace hubsim
