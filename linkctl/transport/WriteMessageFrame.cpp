#include "linkctl/transport/WriteMessageFrame.h"

#include "linkctl/message/CMsg2.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/FrameFormat.h"
#include "linkctl/transport/InetSocket.h"

namespace linkctl {

namespace {

constexpr const char* EncodingFailed = "Unable to retrieve message data!";

} // namespace

bool WriteMessageFrame(InetSocket& socket, const CMsg2& message, std::vector<BYTE>& buffer) {
    const std::uint16_t payloadSize = message.GetEncodedSize();
    // Only a message whose encoding would pass 65535 bytes has no size; a frame
    // of its first 64 KiB would be garbage to the peer.
    if (payloadSize == 0) {
        TraceLogToFile::Instance().ReportError("%s", EncodingFailed);
        return false;
    }

    const std::size_t frameSize = FrameHeaderSize + payloadSize;
    if (buffer.size() < frameSize)
        buffer = std::vector<BYTE>(frameSize);
    writeFrameHeader(buffer.data(), payloadSize);
    if (message.Encode(buffer.data() + FrameHeaderSize) != payloadSize)
        TraceLogToFile::Instance().ReportError("%s", EncodingFailed);

    return socket.Send(buffer.data(), static_cast<int>(frameSize)) == static_cast<int>(frameSize);
}

} // namespace linkctl
