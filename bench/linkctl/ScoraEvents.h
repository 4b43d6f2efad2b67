#pragma once

// The two measurements of events through the whole link control, shared by the
// ways the desk's thread can wait for them: frames written to the control's
// socket by a server, read by its read thread, queued, handed to the desk's
// thread by its dispatch thread (one marshalled _DispatchMsg call each) and
// raised on the sink there.

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// Lets the desk's thread take in calls until the sink has seen total events.
using WaitForEvents = std::function<void(long total)>;

// Batches of 1000 events; items are events. vs_bare_handover: the rate as a
// share of the bare two-thread hand-over's round trips.
void measureEventRate(benchmark::State& state, const WaitForEvents& wait);

// One event at a time, from the write to the socket to the sink. vs_raw_round_trip:
// the median over the raw loopback round trip's median.
void measureEventLatency(benchmark::State& state, const WaitForEvents& wait);

} // namespace bench
