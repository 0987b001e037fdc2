#pragma once
#include "trvtimer.h"

inline constexpr int32_t TRVTWEEN_IDLE = 0;  // stopped
inline constexpr int32_t TRVTWEEN_FORWARD = 1;  // progress runs 0 -> 256
inline constexpr int32_t TRVTWEEN_REVERSE = 2;  // progress runs 256 -> 0

// Elapsed time as progress 0..256, and an eased value between two numbers.
class TRVTween : public TRVTimer {
public:
    void Start(int ms);
    void Stop() override { state = TRVTWEEN_IDLE; }
    // 1 once the run has reached its end (and on every later call until stopped or
    // restarted), else 0; updates the progress. A run of 0 ms is done at once.
    int Update();
    // a + (b - a) x sin(progress / 256 of a quarter turn): eases out from a to b.
    // Kept inside the int range (progress outside 0..256 can overshoot).
    int Interpolate(int a, int b) const;

    int32_t state = TRVTWEEN_IDLE;
    int32_t progress = 0;
    int32_t clamp = 1;
};
