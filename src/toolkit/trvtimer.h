#pragma once
#include <cstdint>

// A run of some milliseconds, started at a reading of the host's timer.
class TRVTimer {
public:
    virtual ~TRVTimer() = default;
    // Begins a run of ms milliseconds now.
    void Set(int ms);
    virtual void Stop() {}
    // Milliseconds since the run began, as the modular difference of the two 32-bit
    // timer readings (the timer may wrap), capped at the duration; 0 when the reading
    // is behind the start (the host clock stepped back).
    int64_t Elapsed() const;

    int32_t start = 0;
    int32_t duration = 1;
};
