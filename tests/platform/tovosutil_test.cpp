// Timer, random numbers, local date and the fixed-point sine.
#include <gtest/gtest.h>

#include <set>

#include "tovosutil.h"
#include "tovqsin.h"

namespace {

// The context is the address of an int32_t that the caller owns. It is read on each call, so
// changing that variable moves the clock without installing it again.
int32_t FakeClock(void* context) { return *static_cast<int32_t*>(context); }

TEST(TOVOSUtilTimer, ReadsTheInstalledClockAndFallsBackToARealOneThatNeverReadsZero)
{
    int32_t now = 5000;
    TOVOSUtil::SetTimerSource(FakeClock, &now);
    EXPECT_EQ(TOVOSUtil::GetTimer(), 5000);
    now += 40;
    EXPECT_EQ(TOVOSUtil::GetTimer(), 5040);
    // The installed context points at the local variable now, so the source has to be taken out
    // before the test returns. The checks above are EXPECTs, which do not leave the test, so this
    // line is reached even when one of them fails.
    TOVOSUtil::SetTimerSource(nullptr, nullptr);
    int a = TOVOSUtil::GetTimer();
    int b = TOVOSUtil::GetTimer();
    EXPECT_GE(a, 1);
    EXPECT_GE(b, a);
}

TEST(TOVOSUtilRandom, FollowsTheDocumentedGenerator)
{
    int seed = 1;
    // seed' = seed * 1103515245 + 12345 (mod 2^32); result = seed' >> 1.
    uint32_t s = 1;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, where the same product in int would overflow.
        // From s = 1 the sum is 1103527590, and halving it gives 551763795, the first draw written
        // out below.
        s = s * 1103515245u + 12345u;
        ASSERT_EQ(TOVOSUtil::Random(&seed), static_cast<int>(s >> 1)) << "draw " << i;
        // The state uses all 32 bits and can be negative as an int, so it is compared as unsigned.
        ASSERT_EQ(static_cast<uint32_t>(seed), s);
    }
    // The first draws from seed 1, written out.
    seed = 1;
    EXPECT_EQ(TOVOSUtil::Random(&seed), 551763795);
    EXPECT_EQ(TOVOSUtil::Random(&seed), 1262442611);
}

TEST(TOVOSUtilRandom, StaysInRangeRepeatsPerSeedAndSpreads)
{
    for (int start : {0, 1, -1, 12345, INT32_MIN, INT32_MAX}) {
        int a = start, b = start;
        std::set<int> seen;
        int low = 0;
        for (int i = 0; i < 2000; ++i) {
            int v = TOVOSUtil::Random(&a);
            ASSERT_EQ(v, TOVOSUtil::Random(&b));
            ASSERT_GE(v, 0);
            seen.insert(v % 10);
            // Results lie in 0 to 2^31 - 1, so 1 << 30 is the middle and about 1000 of the 2000
            // draws should fall below it. The bounds under the loop allow 200 either way.
            if (v < (1 << 30)) ++low;
        }
        EXPECT_EQ(seen.size(), 10u) << "seed " << start;
        EXPECT_GT(low, 800);
        EXPECT_LT(low, 1200);
    }
    // Without a seed the library's own one advances.
    int x = TOVOSUtil::Random(nullptr), y = TOVOSUtil::Random(nullptr);
    EXPECT_NE(x, y);
}

TEST(TOVOSUtilDate, PinnedDateIsReportedUntilUnpinned)
{
    TOVDATETIME pinned;
    pinned.year = 2008;
    pinned.month = 3;
    pinned.day = 4;
    pinned.hour = 9;
    pinned.minute = 5;
    pinned.second = 7;
    TOVOSUtil::PinDateTime(&pinned);
    TOVDATETIME got;
    TOVOSUtil::LocalDateTime(&got);
    EXPECT_EQ(got.year, 2008);
    EXPECT_EQ(got.month, 3);
    EXPECT_EQ(got.day, 4);
    EXPECT_EQ(got.hour, 9);
    EXPECT_EQ(got.minute, 5);
    EXPECT_EQ(got.second, 7);
    // Unpinning also keeps the fixed date from leaking into tests that run later.
    TOVOSUtil::PinDateTime(nullptr);
    TOVOSUtil::LocalDateTime(&got);
    // The real date: the day counts from 0, the month from 1.
    EXPECT_GE(got.year, 2020);
    EXPECT_GE(got.month, 1);
    EXPECT_LE(got.month, 12);
    EXPECT_GE(got.day, 0);
    EXPECT_LE(got.day, 30);
    EXPECT_LE(got.hour, 23);
    TOVOSUtil::LocalDateTime(nullptr);  // no record: nothing happens
}

TEST(TOVQSin, QuarterTurnIs128AndTheCurveIsSymmetric)
{
    // A full turn is 512 steps and 65536 stands for 1.0. An eighth turn, 64, gives 65536 * 0.70711
    // = 46341 after rounding, and one step gives 804. The angles -128 and 640 show that input
    // outside 0 to 511 wraps.
    struct Case {
        int angle;
        int value;
    } cases[] = {
        {0, 0}, {128, 65536}, {256, 0}, {384, -65536}, {512, 0}, {-128, -65536}, {640, 65536}, {64, 46341}, {1, 804},
    };
    for (const Case& c : cases) EXPECT_EQ(tovQSin(c.angle), c.value) << c.angle;
    // The first quarter is enough: 256 - a mirrors it into the second quarter and -a into the
    // negative angles.
    for (int a = 0; a <= 128; ++a) {
        EXPECT_EQ(tovQSin(256 - a), tovQSin(a));
        EXPECT_EQ(tovQSin(-a), -tovQSin(a));
        if (a > 0) {
            EXPECT_GT(tovQSin(a), tovQSin(a - 1));
        }
    }
}

}  // namespace
