/*
 * Picks its source once, in the constructor: fd either stays open on a kernel counter that was
 * seen to move, or is -1 and Read falls back to the time-stamp counter.
 */
#include "framecounter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <x86intrin.h>

#include <cstring>

FrameCounter::FrameCounter(bool useKernel)
{
    if (!useKernel) return;
    perf_event_attr attr;
    std::memset(&attr, 0, sizeof attr);
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;  // what a paranoid level of 2 still allows
    attr.exclude_hv = 1;
    // Pid 0 with cpu -1 follows the calling thread across CPUs.
    fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (fd < 0) return;
    // A counter that opens but never counts (some virtual machines) is no counter.
    const uint64_t before = Read();
    volatile int spin = 0;
    for (int i = 0; i < 1000; ++i) spin = spin + i;
    if (Read() == before) {
        close(fd);
        fd = -1;
    }
}

FrameCounter::~FrameCounter()
{
    if (fd >= 0) close(fd);
}

uint64_t FrameCounter::Read() const
{
    if (fd < 0) {
        // Earlier instructions finish before the time stamp is taken.
        _mm_lfence();
        return __rdtsc();
    }
    uint64_t value = 0;
    if (read(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return 0;
    return value;
}
