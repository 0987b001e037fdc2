/*
 * Checks time-driven animation on a virtual clock, so that each moment is set exactly and no test
 * waits. A tween turns the time since its start into a progress from 0 to 256, which Interpolate
 * eases into a value between two ends. The popup tests then follow a layer's alpha through a wait
 * and two fades. Time moves only when a test sets the clock, and nothing advances until Update is
 * called.
 */
#include "trvtween.h"

#include <gtest/gtest.h>

#include <climits>

#include "toolkitfixture.h"
#include "virtualclock.h"
#include "trvoverlaylayer.h"
#include "trvpopup.h"
#include "tovcanvas.h"


TEST(Tween, ProgressAtStartQuarterEndAndLongAfter)
{
    VirtualClock clock;
    TRVTween t;
    EXPECT_EQ(t.Update(), 0);  // idle
    clock.now = 10000;
    t.Start(1000);
    EXPECT_EQ(t.Update(), 0);
    EXPECT_EQ(t.progress, 0);
    clock.now = 10250;
    EXPECT_EQ(t.Update(), 0);
    // 250 of 1000 ms is a quarter of 256.
    EXPECT_EQ(t.progress, 64);
    clock.now = 11000;
    EXPECT_EQ(t.Update(), 1);
    EXPECT_EQ(t.progress, 256);
    // The elapsed 10,800,000 ms times 256 is about 2.76 billion, more than an int holds, so the
    // time has to be limited or widened before scaling.
    clock.now = 10000 + 3 * 3600 * 1000;  // hours later: no overflow, still done
    EXPECT_EQ(t.Update(), 1);
    EXPECT_EQ(t.progress, 256);
    // In this state progress runs down from 256, so the finished run reads 0.
    t.state = TRVTWEEN_REVERSE;
    t.Update();
    EXPECT_EQ(t.progress, 0);
}

TEST(Tween, ZeroDurationIsDoneAtOnceAndTimerWrapIsSafe)
{
    VirtualClock clock;
    TRVTween t;
    clock.now = 77;
    t.Start(0);
    EXPECT_EQ(t.Update(), 1);
    EXPECT_EQ(t.progress, 256);
    clock.now = 0x7FFFFF00;
    t.Start(1000);
    // The start lies 256 ms before the wrap and this moment 244 ms after it, 500 in all. The
    // difference must be taken modulo 2^32 to come out right.
    clock.now = static_cast<int32_t>(0x80000000u + 244);  // the 32-bit timer wrapped 500 ms later
    EXPECT_EQ(t.Update(), 0);
    EXPECT_EQ(t.progress, 128);
}

TEST(Tween, HostClockSteppingBackCountsAsNoTimePassed)
{
    VirtualClock clock;
    TRVTween t;
    clock.now = 10000;
    t.Start(1000);
    clock.now = 9990;
    // The difference is -10. Read as unsigned it would be a huge time and end the run at once.
    EXPECT_EQ(t.Elapsed(), 0);
    EXPECT_EQ(t.Update(), 0);
    EXPECT_EQ(t.progress, 0);
    clock.now = 10500;  // the run goes on from its start
    EXPECT_EQ(t.Update(), 0);
    EXPECT_EQ(t.progress, 128);
}

TEST(Tween, InterpolateEasesBetweenTheEnds)
{
    TRVTween t;
    t.progress = 0;
    EXPECT_EQ(t.Interpolate(0, 150), 0);
    EXPECT_EQ(t.Interpolate(150, 255), 150);
    t.progress = 256;
    EXPECT_EQ(t.Interpolate(0, 150), 150);
    EXPECT_EQ(t.Interpolate(150, 255), 255);
    EXPECT_EQ(t.Interpolate(255, 0), 0);
    t.progress = 128;
    // Progress 256 is a quarter turn of a sine, so half time gives sin 45 degrees, about 0.707,
    // and a value near 106.
    EXPECT_GT(t.Interpolate(0, 150), 75);  // eases out: past the middle at half time
}

TEST(Tween, InterpolateStaysInsideTheIntRange)
{
    // The distance from INT_MIN to INT_MAX is 2^32 - 1, too wide for an int. At a sine of -1 the
    // result would lie that far beyond the first end, so it is held at the limit of the range.
    struct {
        int progress, a, b, want;
    } cases[] = {
        {256, INT_MIN, INT_MAX, INT_MAX}, {0, INT_MAX, INT_MIN, INT_MAX},  {256, INT_MAX, INT_MIN, INT_MIN},
        {256, -5, INT_MAX, INT_MAX},      {768, INT_MIN, INT_MAX, INT_MIN}, {768, INT_MAX, INT_MIN, INT_MAX},
    };
    TRVTween t;
    for (auto c : cases) {
        t.progress = c.progress;  // 768 is three quarter turns: the sine is -1
        EXPECT_EQ(t.Interpolate(c.a, c.b), c.want) << c.progress << " " << c.a << " " << c.b;
    }
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = TOVCanvas::Create();
        popup = TRVPopup::Create(canvas, 240, 300);
    }
    void TearDown() override
    {
        delete popup;
        canvas->Release();
    }
    // Moves the clock to ms after 50000, the moment most tests start the popup, and returns the
    // alpha from Update.
    int At(int ms)
    {
        clock.now = 50000 + ms;
        return popup->Update();
    }
    VirtualClock clock;
    TOVCanvas* canvas = nullptr;
    TRVPopup* popup = nullptr;
};

TEST_F(PopupTest, StatesAndAlphaOverTime)
{
    EXPECT_EQ(popup->GetState(), TRVPOPUP_IDLE);
    clock.now = 50000;
    popup->Start();
    struct {
        int ms, alpha, state;
    } steps[] = {{0, 0, TRVPOPUP_WAIT},      {499, 0, TRVPOPUP_WAIT},    {500, 0, TRVPOPUP_FADE1},
                 {750, 106, TRVPOPUP_FADE1}, {1000, 150, TRVPOPUP_FADE2}, {1375, 224, TRVPOPUP_FADE2},
                 {1750, 255, TRVPOPUP_SHOWN}, {9000, 255, TRVPOPUP_SHOWN}};
    for (auto s : steps) {
        EXPECT_EQ(At(s.ms), s.alpha) << s.ms << " ms";
        EXPECT_EQ(popup->GetState(), s.state) << s.ms << " ms";
        EXPECT_EQ(popup->GetLayer()->GetAlpha(), s.alpha);
    }
}

TEST_F(PopupTest, HideAndRestart)
{
    clock.now = 50000;
    popup->Start();
    At(500);
    At(750);
    popup->Hide();
    EXPECT_EQ(popup->GetLayer()->GetAlpha(), 0);
    EXPECT_EQ(popup->GetState(), TRVPOPUP_HIDDEN);
    EXPECT_EQ(At(800), 0);
    canvas->FillRect(TOVRect(0, 0, 239, 299), 0x1234);
    // With full alpha and a white pixel in the layer, a Draw that composed would change the
    // canvas. The hidden state alone has to prevent it.
    popup->GetLayer()->SetAlpha(255);
    *popup->GetLayer()->GetLayerImage()->PixelAt(0, 0) = 0xFFFF;
    popup->Draw();  // hidden: nothing composed
    EXPECT_EQ(canvas->GetPixel(0, 0), 0x1234);
    clock.now = 60000;
    popup->Start();  // waits 500 ms again
    // At counts from 50000, so this is 499 ms after the new start.
    EXPECT_EQ(At(10000 + 499), 0);
    EXPECT_EQ(popup->GetState(), TRVPOPUP_WAIT);
}

TEST_F(PopupTest, StartWhileShownRunsEveryStageAgain)
{
    clock.now = 50000;
    popup->Start();
    for (int ms : {500, 1000, 1750}) At(ms);
    ASSERT_EQ(popup->GetState(), TRVPOPUP_SHOWN);
    clock.now = 52000;
    popup->Start();
    // This is the very moment of the second start: the alpha falls from 255 to 0 with no fade-out.
    EXPECT_EQ(At(2000), 0);
    EXPECT_EQ(popup->GetState(), TRVPOPUP_WAIT);
}

TEST(PopupWithoutLayer, EveryStepIsANoOp)
{
    // A size no image can have: the layer is not made, and the popup runs without one.
    VirtualClock clock;
    EXPECT_EQ(TRVOverlayLayer::Create(0, 0, nullptr), nullptr);
    EXPECT_EQ(TRVOverlayLayer::Create(4097, 1, nullptr), nullptr);
    TRVPopup* popup = TRVPopup::Create(nullptr, 0, 0);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetLayer(), nullptr);
    popup->Start();
    for (int ms : {500, 1000, 1750}) {
        // The steps add up to 500, 1500 and 3250 ms, past the end of every stage, yet the state
        // stays at the wait that Start set.
        clock.now += ms;
        EXPECT_EQ(popup->Update(), 0);
    }
    popup->Draw();
    popup->Hide();
    EXPECT_EQ(popup->GetState(), TRVPOPUP_WAIT);  // without a layer Hide does nothing
    delete popup;
}
