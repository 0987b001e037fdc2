/*
 * Computes a sine scaled by 65536 for a turn of 512 steps, folding every angle into one
 * precomputed quarter.
 */
#include "tovqsin.h"

#include <cmath>

namespace {

// The first quarter turn, 0..128, rounded to the nearest 1/65536.
struct QuarterTable {
    int values[129];
    QuarterTable()
    {
        for (int i = 0; i <= 128; ++i)
            values[i] = static_cast<int>(std::lround(std::sin(i * (M_PI / 256.0)) * 65536.0));
        values[128] = 65536;
    }
};

}  // namespace

int tovQSin(int angle)
{
    static const QuarterTable table;
    int a = angle % 512;
    // The remainder of a negative angle is negative: -100 becomes 412.
    if (a < 0) a += 512;
    if (a <= 128) return table.values[a];
    if (a <= 256) return table.values[256 - a];
    // The second half turn is the first one negated: 300 reads entry 44 and negates it.
    if (a <= 384) return -table.values[a - 256];
    return -table.values[512 - a];
}
