#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hubsim {

// Cuts the byte stream a desk sends into frame payloads (see
// linkctl/transport/FrameFormat.h). A desk writes frames of up to 65535 bytes
// (a pasted chat text is not cut), more than the link control's own reader
// takes, so the server reads them with this one. Event-loop thread only.
class DeskFrameReader {
public:
    // An empty message is six bytes; the desk encodes nothing larger than 65535.
    static constexpr std::uint32_t kMinPayload = 6;
    static constexpr std::uint32_t kMaxPayload = 65535;

    enum class Result { NeedMore, Frame, Refused };

    // Takes bytes from the front of `input` up to the end of the next frame or
    // the first fault and drops them from `input`. Frame: payload() holds it
    // until the next call. Refused: a length outside the bounds (at its fourth
    // byte) or a check word that does not match (at its eighth); refusal() says
    // why, and the stream cannot be read on.
    Result feed(std::span<const std::uint8_t>& input);

    std::span<const std::uint8_t> payload() const { return m_payload; }
    const std::string& refusal() const { return m_refusal; }

private:
    Result refuse(std::string reason);

    std::uint8_t m_header[8] = {};
    std::size_t m_headerBytes = 0;
    std::uint32_t m_length = 0;
    std::vector<std::uint8_t> m_payload;
    std::string m_refusal;
};

} // namespace hubsim
