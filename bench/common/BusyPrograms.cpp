/*
 * Keeps processors busy with spinning threads, pinned by the calling thread's affinity mask, until
 * the destructor stops and joins them.
 */
#include "bench/common/BusyPrograms.h"

#include <pthread.h>
#include <sched.h>

namespace bench {

std::vector<int> usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    }
    return processors;
}

BusyLoops::BusyLoops(int count) {
    const std::vector<int> processors = usableProcessors();
    // An empty list starts no thread, which also keeps the modulo below from dividing by zero.
    for (int i = 0; i < count && !processors.empty(); ++i) {
        m_threads.emplace_back([this] {
            while (!m_stop.load(std::memory_order_relaxed)) {
            }
        });
        cpu_set_t one;
        CPU_ZERO(&one);
        // With processors {2, 5}, loops 0, 1, 2 go to 2, 5, 2.
        CPU_SET(processors[static_cast<std::size_t>(i) % processors.size()], &one);
        pthread_setaffinity_np(m_threads.back().native_handle(), sizeof one, &one);
    }
}

BusyLoops::~BusyLoops() {
    // Must precede the joins, which would otherwise wait forever.
    m_stop = true;
    for (std::thread& thread : m_threads)
        thread.join();
}

} // namespace bench
