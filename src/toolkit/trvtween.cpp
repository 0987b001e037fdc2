/*
 * Turns elapsed time into progress from 0 to 256 and eases values along it; Interpolate uses the
 * progress stored by the last Update.
 */
#include "trvtween.h"

#include "tovqsin.h"
#include "trvsaturate.h"

void TRVTween::Start(int ms)
{
    Set(ms);
    state = TRVTWEEN_FORWARD;
    progress = 0;
}

int TRVTween::Update()
{
    if (state == TRVTWEEN_IDLE) return 0;
    // Halfway through 500 ms this is 250 * 256 / 500 = 128. A duration of 0 or less skips the
    // division and counts as finished.
    int64_t p = duration > 0 ? (Elapsed() * 256) / duration : 256;
    int done = p >= 256 ? 1 : 0;
    if (state == TRVTWEEN_REVERSE) p = 256 - p;
    if (clamp) p = p < 1 ? 0 : (p >= 256 ? 256 : p);
    progress = static_cast<int32_t>(p);
    return done;
}

int TRVTween::Interpolate(int a, int b) const
{
    int64_t delta = static_cast<int64_t>(b) - a;
    return TRVSum(a, (delta * tovQSin(progress >> 1)) >> 16);
}
