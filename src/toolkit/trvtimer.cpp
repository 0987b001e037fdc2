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
    // The modular difference read as signed: a wrapped timer still counts forward,
    // a host clock that stepped back counts as no time passed.
    int64_t elapsed = static_cast<int32_t>(now - static_cast<uint32_t>(start));
    if (elapsed < 0) elapsed = 0;
    int64_t cap = duration > 0 ? duration : 0;
    return elapsed < cap ? elapsed : cap;
}
