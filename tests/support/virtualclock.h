#pragma once
// The host clock of the tests: TOVOSUtil::GetTimer reads `now` while the object lives.
#include <cstdint>

#include "tovosutil.h"

struct VirtualClock {
    static inline int32_t now = 1000;
    explicit VirtualClock(int32_t start = 1000)
    {
        now = start;
        TOVOSUtil::SetTimerSource([](void*) { return now; }, nullptr);
    }
    ~VirtualClock() { TOVOSUtil::SetTimerSource(nullptr, nullptr); }
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
    static void Advance(int32_t ms) { now += ms; }
};
