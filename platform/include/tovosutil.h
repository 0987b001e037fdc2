#pragma once
#include <cstdint>

#include "tovplatform.h"

// Local date and time: seven ints. The day is counted from 0 (the 5th of a month is
// 4); the month from 1 (March is 3); weekDay 0 = Sunday.
struct TOVDATETIME {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t weekDay = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// Timer, random numbers and the local date of the host.
class TOV_API TOVOSUtil {
public:
    // The host's clock, in milliseconds since the host started.
    typedef int32_t (*TimerSource)(void* context);

    // Milliseconds from the installed source. Without one: a monotonic real clock
    // that starts at 1 on the first call, so 0 never stands for a running timer.
    static int GetTimer();
    // Installs the host's clock (a virtual clock in scripted runs); 0 goes back to
    // the real clock.
    static void SetTimerSource(TimerSource source, void* context);

    // The next number of a seeded sequence, 0 .. 2^31 - 1, and advances the seed:
    //   seed' = seed * 1103515245 + 12345 (modulo 2^32, on the seed's 32 bits)
    //   result = seed' >> 1
    // The same seed always gives the same sequence. A null seed uses a seed of the
    // library's own (starting at 1).
    static int Random(int* seed);

    // Fills the record with the local date and time, or with the pinned one.
    static void LocalDateTime(TOVDATETIME* out);
    // Pins the date and time that LocalDateTime reports (tests, scripted runs); 0
    // unpins it.
    static void PinDateTime(const TOVDATETIME* pinned);
};
