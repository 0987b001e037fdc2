#pragma once
#include <cstdint>

// Counts the work of the calling thread: the kernel's instruction counter (user
// space only) where perf_event_open is allowed, else the time-stamp counter's cycles.
class FrameCounter {
public:
    // useKernel false: cycles without asking the kernel (under valgrind, which counts itself).
    explicit FrameCounter(bool useKernel);
    ~FrameCounter();
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    bool CountsInstructions() const { return fd >= 0; }
    const char* Unit() const { return fd >= 0 ? "instructions" : "cycles"; }
    // A reading; only differences of two readings mean anything.
    uint64_t Read() const;

private:
    int fd = -1;
};
