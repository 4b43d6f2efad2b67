// Encoding and parsing the link protocol's messages: a line-state message (five
// Int32 fields) and a text message carrying 200 bytes of text.

#include "linkctl/message/CMsg2.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using linkctl::CMsg2;

void buildLineState(CMsg2& message) {
    message.SetId(14);
    message.SetIntByName("SSN_", 0);
    message.SetIntByName("LINE", 3);
    message.SetIntByName("COL_", 1);
    message.SetIntByName("STAT", 0x301);
    message.SetIntByName("TIME", 12);
}

void buildText(CMsg2& message) {
    static const std::string text(199, 'x'); // 200 bytes with its terminator
    message.SetId(18);
    message.SetIntByName("SSN_", 0);
    message.SetIntByName("TTYP", 4);
    message.SetIntByName("LINE", 2);
    message.SetStringByName("TEXT", text.c_str());
}

std::vector<std::uint8_t> encoded(void (*build)(CMsg2&)) {
    CMsg2 message;
    build(message);
    std::vector<std::uint8_t> bytes(message.GetEncodedSize());
    message.Encode(bytes.data());
    return bytes;
}

// What a request builder and the write thread do: a new message, its fields,
// its encoding into the connection's reusable buffer.
void buildAndEncode(benchmark::State& state, void (*build)(CMsg2&)) {
    std::vector<std::uint8_t> buffer(8192);
    for (auto _ : state) {
        CMsg2 message(16, 16);
        build(message);
        benchmark::DoNotOptimize(message.Encode(buffer.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void encodeOnly(benchmark::State& state, void (*build)(CMsg2&)) {
    CMsg2 message(16, 16);
    build(message);
    std::vector<std::uint8_t> buffer(8192);
    for (auto _ : state) {
        benchmark::DoNotOptimize(message.Encode(buffer.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// What the read thread does with a frame: a new message parsed from the payload.
void parseNew(benchmark::State& state, void (*build)(CMsg2&)) {
    const std::vector<std::uint8_t> bytes = encoded(build);
    for (auto _ : state) {
        CMsg2 message(16, 16);
        benchmark::DoNotOptimize(
            message.Parse(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void parseReused(benchmark::State& state, void (*build)(CMsg2&)) {
    const std::vector<std::uint8_t> bytes = encoded(build);
    CMsg2 message(16, 16);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            message.Parse(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Parse, then read every field as a dispatch handler does.
void parseAndRead(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = encoded(buildLineState);
    for (auto _ : state) {
        CMsg2 message(16, 16);
        message.Parse(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        benchmark::DoNotOptimize(message.GetIntByName("SSN_") + message.GetIntByName("LINE") +
                                 message.GetIntByName("COL_") + message.GetIntByName("STAT") +
                                 message.GetIntByName("TIME"));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(buildAndEncode, lineState, buildLineState);
BENCHMARK_CAPTURE(buildAndEncode, text200, buildText);
BENCHMARK_CAPTURE(encodeOnly, lineState, buildLineState);
BENCHMARK_CAPTURE(encodeOnly, text200, buildText);
BENCHMARK_CAPTURE(parseNew, lineState, buildLineState);
BENCHMARK_CAPTURE(parseNew, text200, buildText);
BENCHMARK_CAPTURE(parseReused, lineState, buildLineState);
BENCHMARK_CAPTURE(parseReused, text200, buildText);
BENCHMARK(parseAndRead);

} // namespace
