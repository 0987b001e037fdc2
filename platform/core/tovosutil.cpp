/*
 * Supplies a millisecond timer, a pseudo-random generator and the local date from process-wide
 * state, so a replaced timer, a pinned date or the shared seed affects all callers. Nothing here
 * locks that state.
 */
#include "tovosutil.h"

#include <chrono>
#include <ctime>

namespace {

TOVOSUtil::TimerSource timerSource = nullptr;
void* timerContext = nullptr;
int ownSeed = 1;
bool datePinned = false;
TOVDATETIME pinnedDate;

int32_t RealTimer()
{
    using namespace std::chrono;
    // Set on the first call, so the count begins there rather than at system start.
    static const steady_clock::time_point start = steady_clock::now();
    int64_t ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
    // Starts at 1; wraps like the host's 32-bit counter after about 24 days.
    return static_cast<int32_t>(static_cast<uint32_t>(ms + 1));
}

}  // namespace

int TOVOSUtil::GetTimer() { return timerSource ? timerSource(timerContext) : RealTimer(); }

void TOVOSUtil::SetTimerSource(TimerSource source, void* context)
{
    timerSource = source;
    // No context is kept for the built-in timer.
    timerContext = source ? context : nullptr;
}

int TOVOSUtil::Random(int* seed)
{
    int* s = seed ? seed : &ownSeed;
    uint32_t next = static_cast<uint32_t>(*s) * 1103515245u + 12345u;
    *s = static_cast<int>(next);
    // Dropping the low bit keeps the result from 0 to 2147483647: seed 1 becomes 1103527590, and
    // 551763795 is returned.
    return static_cast<int>(next >> 1);
}

void TOVOSUtil::LocalDateTime(TOVDATETIME* out)
{
    if (!out) return;
    if (datePinned) {
        *out = pinnedDate;
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->day = local.tm_mday - 1;
    out->weekDay = local.tm_wday;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
}

void TOVOSUtil::PinDateTime(const TOVDATETIME* pinned)
{
    datePinned = pinned != nullptr;
    if (pinned) pinnedDate = *pinned;
}
