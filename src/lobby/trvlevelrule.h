#pragma once
#include <cstdint>

#include "trvlobbymsgids.h"

// A user's level from its experience and the ten ascending thresholds of the login
// reply: the highest level L from 10 down to 2 whose threshold L - 1 (counted from
// 0) the experience reaches, else 1. Threshold 0 is never consulted. The lobby and
// the simulated server both rank users by this one rule.
inline int TRVLevelOf(int32_t experience, const int32_t* thresholds)
{
    for (int level = LEVEL_THRESHOLDS; level >= 2; --level)
        if (experience >= thresholds[level - 1]) return level;
    return 1;
}
