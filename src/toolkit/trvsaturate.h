#pragma once
#include <algorithm>
#include <cstdint>

// Coordinates and eased values are summed in 64 bits and brought back into the int
// range, so values far off the screen stay far off instead of wrapping round.
inline int32_t TRVSaturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

inline int32_t TRVSum(int64_t a, int64_t b) { return TRVSaturate(a + b); }
