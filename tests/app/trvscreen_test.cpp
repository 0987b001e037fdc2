// The screen base: fade levels over time, the end report, and the darkening of the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tovcanvas.h"
#include "tovhostengine.h"
#include "trvscreen.h"

namespace {

// The least a screen needs to run fades. The constructor sets the canvas because the tests do not
// call Init. Releasei deletes the object, so it must come from new and end through Release.
class FadeScreen : public TRVScreen {
public:
    explicit FadeScreen(TOVCanvas* c) { canvas = c; }
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo*) override {}
    int Init(TOVEngine*, TOVApp*) override { return 0; }
};

// Each channel scaled on its own, as the fade defines it.
uint16_t Faded(uint16_t p, int level)
{
    // Red has 5 bits, green 6 and blue 5. Level 256 is full brightness, and the shift drops the
    // fraction. 0xFFFF at 128 gives 31 * 128 >> 8 = 15, 63 * 128 >> 8 = 31 and 15 again, which
    // packs to 0x7BEF.
    int r = ((p >> 11) * level) >> 8, g = (((p >> 5) & 63) * level) >> 8, b = ((p & 31) * level) >> 8;
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

class ScreenFadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = TOVHostEngine::Create(TOVHostConfig());
        ASSERT_NE(engine, nullptr);
        canvas = engine->GetCanvas();
        screen = new FadeScreen(canvas);
    }
    // Runs while the engine and its canvas still exist; the unique_ptr frees them later, with the
    // fixture.
    void TearDown() override { screen->Release(); }
    void Fill(uint16_t colour)
    {
        uint16_t* p = canvas->GetPixels();
        for (int i = 0; i < 240 * 300; ++i) p[i] = colour;
    }
    // Every pixel of the canvas has this value.
    bool All(uint16_t colour) const
    {
        const uint16_t* p = canvas->GetPixels();
        for (int i = 0; i < 240 * 300; ++i)
            if (p[i] != colour) return false;
        return true;
    }

    std::unique_ptr<TOVHostEngine> engine;
    TOVCanvas* canvas = nullptr;
    FadeScreen* screen = nullptr;
};

}  // namespace

TEST_F(ScreenFadeTest, LevelFollowsTheElapsedTime)
{
    // A fade-in's level is elapsed * 256 / ms, cut to a whole number and capped at 256: 999 of
    // 1000 ms gives 255, 5000 gives 256. A fade-out runs down from 256, so 250 of 500 ms leaves
    // 128.
    struct Case {
        int mode;
        int ms;
        int elapsed;
        int level;
    } cases[] = {
        {TRVFADE_IN, 1000, 0, 0},       {TRVFADE_IN, 1000, 500, 128},  {TRVFADE_IN, 1000, 999, 255},
        {TRVFADE_IN, 1000, 1000, 256},  {TRVFADE_IN, 1000, 5000, 256}, {TRVFADE_OUT, 1000, 0, 256},
        {TRVFADE_OUT, 1000, 500, 128},  {TRVFADE_OUT, 1000, 1000, 0},  {TRVFADE_OUT, 500, 250, 128},
        {TRVFADE_IN, 1500, 750, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " ms " << c.ms << " at " << c.elapsed);
        // The cases share one screen and a clock that is not set back, so each elapsed time counts
        // from its own StartFade.
        screen->StartFade(c.mode, c.ms);
        EXPECT_EQ(screen->GetFadeLevel(), c.mode == TRVFADE_IN ? 0 : 256);
        engine->Advance(c.elapsed);
        EXPECT_EQ(screen->UpdateFade(), 0);
        EXPECT_EQ(screen->GetFadeLevel(), c.level);
    }
}

TEST_F(ScreenFadeTest, EndIsReportedOnceOneUpdateAfterTheLevelArrives)
{
    for (int mode : {TRVFADE_IN, TRVFADE_OUT}) {
        SCOPED_TRACE(mode);
        screen->StartFade(mode, 1000);
        engine->Advance(500);
        EXPECT_EQ(screen->UpdateFade(), 0);
        EXPECT_EQ(screen->GetFadeMode(), mode);
        engine->Advance(500);
        EXPECT_EQ(screen->UpdateFade(), 0);  // the level reaches its end here
        EXPECT_EQ(screen->GetFadeMode(), TRVFADE_DONE);
        // The 1 comes one Update after the last level is reached, so a frame at that level can be
        // drawn before the caller acts on the end.
        EXPECT_EQ(screen->UpdateFade(), 1);
        EXPECT_EQ(screen->GetFadeMode(), TRVFADE_NONE);
        EXPECT_EQ(screen->UpdateFade(), 0);
        // Checked after the mode is back to none: the faded-out state outlives the fade.
        EXPECT_EQ(screen->IsFadedOut(), mode == TRVFADE_OUT ? 1 : 0);
    }
}

TEST_F(ScreenFadeTest, HoursWithoutAnUpdateStillEndTheFade)
{
    // A fade left for three hours: the elapsed time times 256 passes 32 bits.
    screen->StartFade(TRVFADE_IN, 1000);
    // 10,800,000 ms times 256 is 2,764,800,000, above the signed 32-bit limit of 2,147,483,647.
    engine->Advance(3 * 3600 * 1000);
    EXPECT_EQ(screen->UpdateFade(), 0);
    EXPECT_EQ(screen->GetFadeLevel(), 256);
    EXPECT_EQ(screen->UpdateFade(), 1);
}

TEST_F(ScreenFadeTest, NewFadeRestartsFromItsOwnStartLevel)
{
    screen->StartFade(TRVFADE_OUT, 10);
    engine->Advance(10);
    screen->UpdateFade();
    ASSERT_EQ(screen->IsFadedOut(), 1);
    screen->StartFade(TRVFADE_IN, 1000);
    EXPECT_EQ(screen->GetFadeLevel(), 0);
    EXPECT_EQ(screen->IsFadedOut(), 0);
    engine->Advance(250);
    screen->UpdateFade();
    // 250 * 256 / 1000 = 64, counted from the new start.
    EXPECT_EQ(screen->GetFadeLevel(), 64);
}

TEST_F(ScreenFadeTest, FadePixelsScalesEachChannel)
{
    // 0x0821 has a 1 in each channel, and 1 * 255 >> 8 is 0, so the darkest shades go black just
    // below full level. The single-colour pixels show that no bits spill into a neighbouring
    // channel.
    struct Case {
        uint16_t pixel;
        int level;
        uint16_t expected;
    } cases[] = {
        {0xFFFF, 128, 0x7BEF}, {0xFFFF, 256, 0xFFFF}, {0xFFFF, 0, 0x0000}, {0xF800, 128, 0x7800},
        {0x07E0, 128, 0x03E0}, {0x001F, 128, 0x000F}, {0x1234, 256, 0x1234}, {0x0821, 255, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel << " at " << std::dec << c.level);
        uint16_t p = c.pixel;
        TRVScreen::FadePixels(&p, 1, c.level);
        EXPECT_EQ(p, c.expected);
    }
}

TEST_F(ScreenFadeTest, FadePixelsMatchesThePerChannelRuleForEveryPixel)
{
    // Every RGB565 value at several levels, through the same bulk path a frame takes.
    // All pixels in one pass (whole blocks), then in spans of 1 to 70 pixels (tails of
    // every length).
    std::vector<uint16_t> all(65536);
    for (bool spans : {false, true})
        for (int level : {0, 1, 77, 128, 200, 255, 256}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " spans " << spans);
            for (int i = 0; i < 65536; ++i) all[i] = static_cast<uint16_t>(i);
            // The step first moves past the span just done, then takes n through 1, 2 and so on to
            // 70 and back to 1. The min cuts the last span at the end of the array.
            for (int at = 0, n = spans ? 1 : 65536; at < 65536; at += n, n = n % 70 + 1)
                TRVScreen::FadePixels(all.data() + at, std::min(n, 65536 - at), level);
            int wrong = 0;
            // Counts mismatches so that a broken level gives one failure instead of up to 65536.
            for (int i = 0; i < 65536; ++i) wrong += all[i] != Faded(static_cast<uint16_t>(i), level);
            EXPECT_EQ(wrong, 0);
        }
}

TEST_F(ScreenFadeTest, ApplyFadeDarkensTheCanvasOnlyWhileFading)
{
    Fill(0xFFFF);
    EXPECT_EQ(screen->UpdateFade(), 0);  // no fade started yet
    screen->ApplyFade();
    EXPECT_TRUE(All(0xFFFF));

    screen->StartFade(TRVFADE_IN, 1000);
    engine->Advance(500);
    screen->UpdateFade();
    screen->ApplyFade();
    EXPECT_TRUE(All(0x7BEF));

    engine->Advance(500);
    screen->UpdateFade();  // level 256, end not yet reported
    // ApplyFade changes the pixels in place, so the canvas needs a fresh colour before the next
    // check.
    Fill(0x1234);
    screen->ApplyFade();
    EXPECT_TRUE(All(0x1234));
    screen->UpdateFade();
    screen->ApplyFade();
    EXPECT_TRUE(All(0x1234));
}

TEST_F(ScreenFadeTest, FadedOutScreenStaysBlack)
{
    Fill(0xFFFF);
    screen->StartFade(TRVFADE_OUT, 10);
    engine->Advance(40);  // one frame
    screen->UpdateFade();
    EXPECT_EQ(screen->GetFadeMode(), TRVFADE_DONE);
    screen->ApplyFade();
    EXPECT_TRUE(All(0x0000));
    // From here the mode is none again, so the clearing below depends on the faded-out state and
    // not on a running fade.
    EXPECT_EQ(screen->UpdateFade(), 1);
    // Later frames are drawn and cleared again until a new fade starts.
    for (int frame = 0; frame < 3; ++frame) {
        Fill(0xABCD);
        screen->ApplyFade();
        EXPECT_TRUE(All(0x0000));
    }
    screen->StartFade(TRVFADE_IN, 1000);
    engine->Advance(1000);
    screen->UpdateFade();
    Fill(0xABCD);
    screen->ApplyFade();
    EXPECT_TRUE(All(0xABCD));
}
