#include "trvtimer.h"

#include "tovosutil.h"

void TRVTimer::Set(int ms)
{
    start = TOVOSUtil::GetTimer();
    duration = ms;
}

int64_t TRVTimer::Elapsed() const
{
    uint32_t now = static_cast<uint32_t>(TOVOSUtil::GetTimer());
    int64_t elapsed = static_cast<int64_t>(now - static_cast<uint32_t>(start));
    int64_t cap = duration > 0 ? duration : 0;
    return elapsed < cap ? elapsed : cap;
}
