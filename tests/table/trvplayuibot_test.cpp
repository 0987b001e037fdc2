// Automatic play at the table: the rules' gates and their one countdown, the
// betting through the action menu, the next hand's ready or leave, and a visit
// that leaves once however many rules would leave on one tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "handfixture.h"
#include "tovgrid.h"
#include "tovosutil.h"
#include "trvlobbymsgids.h"

using namespace handfixture;

namespace {

inline constexpr int CLICK = 4;
inline constexpr int IDLE_MS = 300000;

class BotTest : public HandTest {
protected:
    // Seated with automatic play on (or off), the first rule's delay and the seed set.
    void SeatBot(int32_t delay, int32_t seed, int autoPlay = 1)
    {
        data.settings.autoPlay = autoPlay;
        Seat();
        play->botDelay = delay;
        play->randomSeed = seed;
    }
    static Bytes Turn(int phase, int seat, int mode)
    {
        return Wire().I(phase).Id(SeatLow(seat), SeatHigh(seat)).I(mode);
    }
    static Bytes HandOver() { return Wire().I(PHASE_HAND_OVER).Id(SeatLow(1), SeatHigh(1)).S(u"").I(0); }
    // The first seed from 1 up whose next draw modulo 100 is at least 98 (high) or below.
    static int32_t SeedDrawing(bool high)
    {
        for (int32_t seed = 1;; ++seed) {
            int32_t s = seed;
            if ((static_cast<uint32_t>(TOVOSUtil::Random(&s)) % 100 >= 98) == high) return seed;
        }
    }
    // The draws a seed gives, each modulo its k.
    static std::vector<uint32_t> Draws(int32_t seed, const std::vector<uint32_t>& ks)
    {
        std::vector<uint32_t> out;
        for (uint32_t k : ks) out.push_back(static_cast<uint32_t>(TOVOSUtil::Random(&seed)) % k);
        return out;
    }
    int Clicks() const
    {
        int n = 0;
        for (int s : Sounds()) n += s == CLICK;
        return n;
    }
    std::vector<int> SentActions() const
    {
        std::vector<int> codes;
        for (const Sent& s : sent)
            if (s.id == PKT_ACTION && s.body.size() == 4) codes.push_back(s.body[0] | s.body[1] << 8);
        return codes;
    }
};

// Loading step 6 draws the delay and then the style from the seed of step 1, and
// starts the idle period only with automatic play on.
TEST_F(BotTest, SetUpDrawsDelayAndStyle)
{
    for (int autoPlay : {0, 1}) {
        SCOPED_TRACE(autoPlay);
        data.settings.autoPlay = autoPlay;
        play = TRVPlayUI::Create(&data);
        data.handOff.playLoadingStep = 0;
        while (data.handOff.playLoadingStep < 6) play->Init(engine.get(), &owner);
        const std::vector<uint32_t> d = Draws(play->randomSeed, {60, 3});
        play->Init(engine.get(), &owner);
        EXPECT_EQ(play->botDelay, static_cast<int32_t>(d[0]) + 30);
        EXPECT_EQ(play->botStyle, static_cast<int32_t>(d[1]));
        EXPECT_EQ(play->botIdleStart, autoPlay ? TOVOSUtil::GetTimer() : 0);
        play->Release();
        play = nullptr;
    }
}

// A hand's start (phase 1) and end (showdown, hand over) restart the idle period,
// only with automatic play on; a later phase does not.
TEST_F(BotTest, HandStartAndEndRestartTheIdlePeriod)
{
    struct Case {
        const char* name;
        uint32_t id;
        Bytes body;
        bool restarts;
    };
    const Case cases[] = {
        {"phase 1", PKT_DEAL, Deal(PHASE_DEAL_TWO, -1, {{0, {1, 2}}, {1, {3, 4}}}), true},
        {"phase 21", PKT_DEAL, Deal(PHASE_BET_THREE, -1, {{0, {1, 2, 5}}, {1, {3, 4, 6}}}), false},
        {"showdown", PKT_SHOWDOWN, Wire().I(PHASE_SHOWDOWN).Id(SeatLow(1), SeatHigh(1)).S(u"").I(0), true},
        {"hand over", PKT_HAND_OVER, HandOver(), true},
    };
    for (const Case& c : cases)
        for (int autoPlay : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << autoPlay);
            SeatBot(1000, 1, autoPlay);
            play->botIdleStart = autoPlay ? 5 : 0;
            engine->Advance(1000);
            Deliver(c.id, c.body);
            const int32_t now = TOVOSUtil::GetTimer();
            Tick();
            EXPECT_EQ(play->botIdleStart, !autoPlay ? 0 : c.restarts ? now : 5);
            play->Release();
            play = nullptr;
        }
}

TEST_F(BotTest, OffRunsNoRuleAndKeepsTheDelay)
{
    SeatBot(3, 1, 0);
    EXPECT_EQ(play->botIdleStart, 0);
    Deliver(PKT_TURN, Turn(PHASE_DEAL_FIFTH, 0, MENU_CALL));
    for (int i = 0; i < 20; ++i) Tick();
    play->phase = PHASE_HAND_OVER;
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(play->botDelay, 3);
    EXPECT_EQ(SentCount(PKT_ACTION) + SentCount(PKT_READY) + SentCount(MSG_LEAVE_TABLE), 0);
}

// Each rule that applies counts the one delay down; rules 2 and 3 both apply to the
// own turn in phase 41, the deal of a later phase names seat 0 before its turn.
TEST_F(BotTest, RulesThatApplyCountTheDelayDown)
{
    SeatBot(40, 1);
    Deliver(PKT_TURN, Turn(PHASE_DEAL_FIFTH, 0, MENU_CALL));
    Tick();
    EXPECT_EQ(play->botDelay, 38);
    Tick();
    EXPECT_EQ(play->botDelay, 36);
    Deliver(PKT_TURN, Turn(PHASE_BET_FOUR, 0, MENU_CALL));
    Tick();
    EXPECT_EQ(play->botDelay, 35);
    // Folded: the turn is no longer the bot's.
    play->GetSeat(0)->foldedCards = 2;
    Tick();
    EXPECT_EQ(play->botDelay, 35);
    EXPECT_TRUE(SentActions().empty());
}

// Only the turn that showed the menu is bet on: a deal naming seat 0 as acting,
// before its turn, neither counts down nor acts.
TEST_F(BotTest, DealNamingSeatZeroBeforeItsTurnIsNotBetOn)
{
    SeatBot(0, 1);
    Give(0, {1, 2});
    Give(1, {3, 4});
    Deliver(PKT_DEAL, Deal(PHASE_BET_THREE, 0, {{0, {1, 2, 5}}, {1, {3, 4, 6}}}));
    for (int i = 0; i < 60; ++i) Tick();
    EXPECT_EQ(play->dealing, 0);
    EXPECT_TRUE(SentActions().empty());
    EXPECT_EQ(play->botDelay, 0);
    EXPECT_EQ(play->randomSeed, 1);
}

// The turn is bet on through the menu's activation: booked, sent, the menu hidden,
// and the next delay drawn after the action's own draws.
TEST_F(BotTest, TurnIsBetOnThroughTheMenu)
{
    const int32_t seed = 77;
    SeatBot(1, seed);
    Give(0, {2, 5, 20, 37, 52});  // five ranks: 2, 5, 7, 11, 13
    play->botStyle = 1;
    data.identity.ownMoney = 100;
    Deliver(PKT_TURN, Turn(PHASE_BET_TWO, 0, MENU_BET));
    Tick();
    play->betLevel = 2;
    EXPECT_EQ(play->botDelay, 0);
    EXPECT_TRUE(SentActions().empty());
    sent.clear();
    Tick();
    // Style 1 in phase 12 never folds and bets when Bet is offered: f, g, then the delay.
    const std::vector<uint32_t> d = Draws(seed, {100, 100, 60});
    EXPECT_EQ(SentActions(), std::vector<int>{ACTION_BET});
    EXPECT_EQ(play->botDelay, static_cast<int32_t>(d[2]) + 30);
    EXPECT_EQ(data.identity.ownMoney, 98);
    EXPECT_FALSE(play->IsMenuShown());
    EXPECT_EQ(play->actingPlayer.word0, 0u);
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_EQ(SentActions().size(), 1u);
}

// The next hand: ready again with 98 in 100, else leave, but never leave at the
// showdown's end; once ready is sent the rule is over.
TEST_F(BotTest, NextHandReadyOrLeaveByPhase)
{
    struct Case {
        int phase;
        bool high;
        bool leaves;
    };
    const Case cases[] = {
        {PHASE_SHOWDOWN, false, false},     {PHASE_SHOWDOWN, true, true},  {PHASE_SHOWDOWN_END, false, false},
        {PHASE_SHOWDOWN_END, true, false},  {PHASE_HAND_OVER, false, false}, {PHASE_HAND_OVER, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << (c.high ? " r >= 98" : " r < 98"));
        const int32_t seed = SeedDrawing(c.high);
        SeatBot(0, seed);
        play->phase = c.phase;
        play->handOverFlag = 1;
        Tick();
        const std::vector<uint32_t> d = Draws(seed, {100, 60});
        EXPECT_EQ(play->botDelay, static_cast<int32_t>(d[1]) + (c.leaves ? 300 : 30));
        EXPECT_EQ(SentCount(MSG_LEAVE_TABLE), c.leaves ? 1 : 0);
        EXPECT_EQ(SentCount(PKT_READY), c.leaves ? 0 : 1);
        if (!c.leaves) {
            EXPECT_EQ(sent.back().body, Bytes(Wire().Id(OWN.word0, OWN.word1)));
            EXPECT_EQ(play->readySent, 1);
            EXPECT_EQ(play->handOverFlag, 0);
            for (int i = 0; i < 100; ++i) Tick();
            EXPECT_EQ(SentCount(PKT_READY), 1);
        }
        play->Release();
        play = nullptr;
        sent.clear();
    }
}

// An idle table is left once; a tick that leaves takes no further step, even when
// the next hand's 2-in-100 leave or the own turn falls on it.
TEST_F(BotTest, IdleLeaveIsTheTicksOnlyStep)
{
    struct Case {
        const char* name;
        bool turn;
    };
    for (const Case c : {Case{"hand over, r >= 98", false}, Case{"own turn in phase 41", true}}) {
        SCOPED_TRACE(c.name);
        const int32_t seed = SeedDrawing(true);
        SeatBot(5, seed);
        Give(0, {2, 5, 20, 37, 52});
        // The hand over restarts the idle period; a turn alone does not.
        if (c.turn)
            Deliver(PKT_TURN, Turn(PHASE_DEAL_FIFTH, 0, MENU_CALL));
        else
            Deliver(PKT_HAND_OVER, HandOver());
        Tick();
        if (c.turn) play->botIdleStart = TOVOSUtil::GetTimer();
        play->botDelay = 1000;
        engine->Advance(IDLE_MS - 100);
        play->turnTimerStart = TOVOSUtil::GetTimer();  // the turn does not time out meanwhile
        Tick();
        EXPECT_EQ(SentCount(MSG_LEAVE_TABLE), 0);
        engine->Advance(200);
        play->turnTimerStart = TOVOSUtil::GetTimer();
        play->botDelay = 0;
        play->randomSeed = seed;
        engine->GetHostAudio()->ClearPlays();
        sent.clear();
        Tick();
        EXPECT_EQ(play->GetState(), PLAYSTATE_LEAVING);
        EXPECT_EQ(SentIds(), (std::vector<uint32_t>{MSG_LEAVE_GAME, MSG_LEAVE_TABLE}));
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(play->botDelay, 0);
        EXPECT_EQ(play->randomSeed, seed);
        EXPECT_EQ(play->botIdleStart, 0);
        for (int i = 0; i < 30; ++i) Tick();
        EXPECT_EQ(SentIds(), (std::vector<uint32_t>{MSG_LEAVE_GAME, MSG_LEAVE_TABLE}));
        play->Release();
        play = nullptr;
        sent.clear();
    }
}

}  // namespace
