#include "tovpixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Every channel value goes to the level of the new range that lies nearest to it, and
// a level widened and narrowed again comes back unchanged.
TEST(TOVPixelTest, ChannelsGoToTheNearestLevel)
{
    for (uint32_t from : {15u, 31u, 63u, 255u})
        for (uint32_t to : {15u, 31u, 63u, 255u}) {
            for (uint32_t v = 0; v <= from; ++v) {
                const int64_t level = TOVScaleChannel(v, from, to);
                ASSERT_LE(level, to);
                // |level / to - v / from| is not larger for either neighbour.
                const auto distance = [&](int64_t l) { return std::llabs(l * from - int64_t{v} * to); };
                const int64_t below = level > 0 ? distance(level - 1) : INT64_MAX;
                const int64_t above = level < to ? distance(level + 1) : INT64_MAX;
                ASSERT_LE(distance(level), std::min(below, above)) << v << " of " << from << " to " << to;
                if (to >= from) {
                    ASSERT_EQ(TOVScaleChannel(static_cast<uint32_t>(level), to, from), v) << v << " of " << from;
                }
            }
        }
}

TEST(TOVPixelTest, PixelsPutEachChannelInItsBits)
{
    struct {
        uint16_t got, want;
    } cases[] = {
        {TOVRgbToRgb565(0xFCE30F), 0xFF02},  // dropping the low bits would give 0xFF01
        {TOVRgb888ToRgb565(0x80, 0x40, 0x20), 0x8204},
        {TOVArgb8888ToArgb4444(0x88, 0x1F, 0x2E, 0xF8), 0x823F},
        {TOVArgb4444ToRgb565(0x7888), 0x8C51},  // alpha dropped; 8 of 15 is 17 of 31
        {TOVArgb4444ToRgb565(0x0FFF), 0xFFFF},
        {TOVRgb565ToArgb4444(0xFFFF), 0xFFFF},
        {TOVRgb565ToArgb4444(0x0000), 0xF000},
        {TOVRgb565ToArgb4444(0x8410), 0xF888},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << std::hex << c.got;
}

TEST(TOVPixelTest, EveryRgb565PixelComesBackFromItsRgbColour)
{
    for (uint32_t p = 0; p <= 0xFFFF; ++p)
        ASSERT_EQ(TOVRgbToRgb565(TOVRgb565ToRgb(static_cast<uint16_t>(p))), p) << std::hex << p;
    EXPECT_EQ(TOVRgb565ToRgb(0xFFFF), 0xFFFFFFu);
    EXPECT_EQ(TOVRgb565ToRgb(0x0000), 0x000000u);
}

TEST(TOVPixelTest, DivisionByFifteenIsExactOverItsRange)
{
    for (uint32_t x = 0; x <= 4693; ++x) ASSERT_EQ(TOVDiv15(static_cast<uint16_t>(x)), x / 15) << x;
    EXPECT_NE(TOVDiv15(4694), 4694 / 15);  // where the range ends
}
