// Streams of frames as a server could send them, fed byte by byte to the frame
// reader. Its answers are checked against a model that cuts the whole stream
// into frames at once: every refusal at the right byte, every payload complete,
// in order and at the byte that completes it.

#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"
#include "linkctl/transport/FrameReader.h"
#include "linkctl/transport/IScoraMessageReceiver.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace linkctl;

// As the read thread's receiver does: a payload must be exactly one message.
bool isOneMessage(const std::uint8_t* payload, std::uint32_t length) {
    CMsg2 message(0, CMsg2::DefaultGrowStep);
    return message.Parse(payload, length) == length && length > 0;
}

struct Event {
    std::size_t byteIndex;
    bool refused;
    bool delivered;
    std::vector<std::uint8_t> payload; // of a delivered frame
    bool operator==(const Event&) const = default;
};

class RecordingSink : public IScoraMessageReceiver {
public:
    bool OnFrame(const BYTE* payload, DWORD length) override {
        if (length > MaxReceivedPayload)
            __builtin_trap();
        delivered.assign(payload, payload + length);
        hasDelivery = true;
        return isOneMessage(payload, length);
    }

    std::vector<std::uint8_t> delivered;
    bool hasDelivery = false;
};

std::uint32_t readWord(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Every refusal and delivery that the stream must give, by the byte that gives it.
std::vector<Event> modelEvents(const std::uint8_t* data, std::size_t size) {
    std::vector<Event> events;
    std::size_t pos = 0;
    while (pos + 4 <= size) {
        const std::uint32_t length = readWord(data + pos);
        if (length > MaxReceivedPayload) {
            events.push_back({pos + 3, true, false, {}});
            pos += 4;
            continue;
        }
        if (pos + 8 > size)
            break;
        if (readWord(data + pos + 4) != frameCheckWord(length)) {
            events.push_back({pos + 7, true, false, {}});
            pos += 8;
            continue;
        }
        if (pos + 8 + length > size)
            break;
        const std::uint8_t* payload = data + pos + 8;
        // An empty payload is delivered at the last byte of its header.
        const std::size_t last = pos + 8 + length - 1;
        events.push_back({last, !isOneMessage(payload, length), true, {payload, payload + length}});
        pos += 8 + length;
    }
    return events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordingSink sink;
    FrameReader reader(&sink);
    std::vector<Event> events;
    for (std::size_t i = 0; i < size; ++i) {
        sink.hasDelivery = false;
        const bool accepted = reader.PutByte(data[i]);
        if (sink.hasDelivery)
            events.push_back({i, !accepted, true, sink.delivered});
        else if (!accepted)
            events.push_back({i, true, false, {}});
    }
    if (events != modelEvents(data, size))
        __builtin_trap();
    return 0;
}
