// The frame reader cutting a received stream into frames, byte by byte.

#include "linkctl/transport/FrameFormat.h"
#include "linkctl/transport/FrameReader.h"
#include "linkctl/transport/IScoraMessageReceiver.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace linkctl;

class CountingSink : public IScoraMessageReceiver {
public:
    bool OnFrame(const BYTE* payload, DWORD length) override {
        benchmark::DoNotOptimize(payload);
        frames += length > 0;
        return true;
    }
    std::int64_t frames = 0;
};

// About a megabyte of back-to-back frames, each with a payload of the given size.
std::vector<std::uint8_t> streamOfFrames(std::uint32_t payloadSize) {
    std::vector<std::uint8_t> stream;
    while (stream.size() < (1u << 20)) {
        const std::size_t start = stream.size();
        stream.resize(start + FrameHeaderSize + payloadSize, 0x5A);
        writeFrameHeader(stream.data() + start, payloadSize);
    }
    return stream;
}

void readFrames(benchmark::State& state) {
    const std::vector<std::uint8_t> stream =
        streamOfFrames(static_cast<std::uint32_t>(state.range(0)));
    CountingSink sink;
    FrameReader reader(&sink);
    for (auto _ : state) {
        for (std::uint8_t byte : stream)
            reader.PutByte(byte);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    benchmark::DoNotOptimize(sink.frames);
}

} // namespace

// A line-button request (33 bytes), a typical text, and the largest frame accepted.
BENCHMARK(readFrames)->Arg(33)->Arg(300)->Arg(MaxReceivedPayload);
