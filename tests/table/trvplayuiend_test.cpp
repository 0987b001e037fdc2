// The hand's end: the reveal order, the showdown's and the hand over's ticks and
// sounds, results, the ready packets, the pot's way to the winner and games played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handfixture.h"
#include "trvchiplist.h"
#include "trvchipnode.h"

using namespace handfixture;

namespace {

TEST(RevealOrder, SeatsThreeDownToZeroOverThoseStillPlaying)
{
    struct Case {
        std::vector<int> categories, inHand;
        int left, seat;
    };
    const Case cases[] = {
        {{2, 5, 0, 9}, {1, 1, 1, 1}, 3, 0},  // n = 3: seat 0 first
        {{2, 5, 0, 9}, {1, 1, 1, 1}, 2, 1},
        {{2, 5, 0, 9}, {1, 1, 1, 1}, 1, 3},
        {{2, 5, 4, 9}, {1, 0, 1, 1}, 3, 0},  // a folded seat is never turned up
        {{2, 5, 4, 9}, {1, 0, 1, 1}, 4, -1},  // n counting it: the first round reveals nothing
        {{2, 5, 4, 9}, {1, 1, 1, 1}, 9, -1},
        {{0, 0, 0, 0}, {1, 1, 1, 1}, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TRVPlayUI::RevealSeat(c.categories.data(), c.inHand.data(), c.left), c.seat) << c.left;
    }
}

class EndTest : public HandTest {
protected:
    // Seats 0, 1 and 3 hold five cards; seat 2 holds five and has folded.
    void Showdown()
    {
        Seat();
        for (int s = 0; s < 4; ++s) Give(s, {1 + s, 10 + s, 20 + s, 30 + s, 40 + s});
        play->GetSeat(2)->foldedCards = 2;
        play->EnterPhase(51);
    }
    static Bytes ShowdownPkt(int phase, int winnerSeat, const std::vector<std::pair<int, int>>& categories)
    {
        Wire w;
        w.I(phase).Id(SeatLow(winnerSeat), SeatHigh(winnerSeat)).S(u"Win").I(static_cast<int64_t>(categories.size()));
        for (const auto& [seat, category] : categories) w.Id(SeatLow(seat), SeatHigh(seat)).I(category);
        return w;
    }
    // Ticks after the one that handled the packet at which each sound played.
    std::vector<std::pair<int, int>> TickSounds(int ticks)
    {
        std::vector<std::pair<int, int>> log;
        for (int t = 0; t <= ticks; ++t) {
            engine->GetHostAudio()->ClearPlays();
            Tick();
            for (int number : Sounds()) log.push_back({t, number});
        }
        return log;
    }
};

TEST_F(EndTest, ShowdownRevealsEveryFortySixTicksThenThePrompt)
{
    Showdown();
    Deliver(PKT_SHOWDOWN, ShowdownPkt(51, 1, {{0, 2}, {1, 5}, {3, 9}, {2, 4}}));
    Deliver(PKT_TABLE_CHAT, Wire().I(0).S(u"after").S(u"X").Id(0x999, 0));
    // n = 4 counts the folded seat: the first round reveals nothing.
    const auto log = TickSounds(230);
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{91, 6}, {137, 9}, {183, 13}, {229, 2}, {230, 15}}));
    EXPECT_EQ(play->GetSeat(2)->handCategory, 4);
    EXPECT_EQ(play->GetSeat(2)->revealed, 0);
    EXPECT_EQ(play->GetSeat(0)->revealed, 1);
    EXPECT_EQ(play->revealedPlayer, TOVId(SeatLow(3), 0));
    EXPECT_EQ(Face(1, 0), FACE_UP);
    EXPECT_EQ(play->handOverFlag, 1);
    EXPECT_EQ(play->potHoldActive, 1);
    EXPECT_EQ(play->GetSeat(2)->displayState, SEAT_STATE_OUT);
    EXPECT_EQ(play->showdownActive, 0);
}

// A stray showdown still ends, a lying count reveals at most four rounds, and a
// category outside 1..9 plays no sound.
TEST_F(EndTest, MalformedShowdownsKeepPacketsFlowing)
{
    Showdown();
    Deliver(PKT_SHOWDOWN,
            ShowdownPkt(12, 0, {{0, 12}, {9, 1}, {9, 1}, {9, 1}, {9, 1}, {9, 1}}));  // phase 12, n = 6
    Deliver(PKT_TABLE_CHAT, Wire().I(0).S(u"after").S(u"X").Id(0x999, 0));
    const auto log = TickSounds(230);
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{229, 2}, {230, 15}}));
    EXPECT_EQ(play->GetSeat(0)->revealed, 1);
}

TEST_F(EndTest, HandOverOpensThePromptAfterFortyFiveTicks)
{
    Seat();
    Give(1, {1, 2});
    play->EnterPhase(12);
    Deliver(PKT_HAND_OVER, Wire().I(61).Id(SeatLow(1), 0).S(u"P1").I(1).S(u"P3"));
    const auto log = TickSounds(46);
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{45, 2}}));
    EXPECT_EQ(play->handOverNoteFlag, 1);
    EXPECT_EQ(std::u16string(play->handOverNote.GetBuffer()), u"P3");
    EXPECT_EQ(std::u16string(play->resultText.GetBuffer()), u"P1");
    for (int s = 0; s < 4; ++s) EXPECT_EQ(play->GetSeat(s)->displayState, SEAT_STATE_OUT) << s;
    EXPECT_EQ(play->potHoldActive, 1);
    EXPECT_FALSE(play->IsMenuShown());
}

TEST_F(EndTest, ResultsChangeOwnMoneyOnlyThroughTheOwnEntry)
{
    Seat();
    data.identity.ownMoney = 50;
    Deliver(PKT_RESULTS, Wire().I(3).Id(SeatLow(2), 0).I(7).I(8).I(999).Id(0x999, 0).I(1).I(1).I(1)
                             .Id(SeatLow(0), SeatHigh(0)).I(-4).I(40).I(46));
    Tick();
    EXPECT_EQ(play->GetSeat(2)->GetResultColumn1(), 7);
    EXPECT_EQ(play->GetSeat(2)->GetResultColumn2(), 8);
    EXPECT_EQ(play->GetSeat(0)->GetResultColumn1(), -4);
    EXPECT_EQ(data.identity.ownMoney, 46);
}

TEST_F(EndTest, ReadyPacketsByPhase)
{
    struct Case {
        int phase;
        bool ready;  // PKT_PLAYER_READY, else PKT_READY_STATES
        int seat;
        bool withPhase;
        int phaseAfter;
        bool potCleared;
    };
    const Case cases[] = {
        {51, true, 2, true, 52, false},  // a remote user, not the winner
        {51, true, 1, true, 52, true},   // the winner
        {52, true, 0, false, 52, true},  // the local user
        {12, true, 2, false, 12, false},  // read without a phase field
        {52, false, 2, false, 52, true},
        {61, false, 2, false, 61, true},
        {42, false, 2, false, 42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.ready << " " << c.seat);
        if (play) play->Release();
        play = nullptr;
        Seat();
        play->phase = c.phase;
        play->winner = TOVId(SeatLow(1), 0);
        play->pot = 40;
        play->betLevel = 5;
        play->EnterPhase(99);
        for (int s = 0; s < 4; ++s) play->GetSeat(s)->SetState(SEAT_STATE_PLAYING);
        if (c.ready) {
            Wire w;
            w.Id(SeatLow(c.seat), SeatHigh(c.seat));
            if (c.withPhase) w.I(52);
            Deliver(PKT_PLAYER_READY, w);
        } else {
            Deliver(PKT_READY_STATES, Wire().I(3).Id(SeatLow(c.seat), 0).I(1).Id(SeatLow(3), 0).I(0)
                                          .Id(0xCDCDCDCD, 0).I(1));
        }
        Tick();
        EXPECT_EQ(play->phase, c.phaseAfter);
        EXPECT_EQ(play->pot, c.potCleared ? 0 : 40);
        EXPECT_EQ(play->betLevel, c.potCleared ? 0 : 5);
        EXPECT_EQ(play->GetSeat(c.seat)->displayState, SEAT_STATE_WAITING);
        if (!c.ready) {
            EXPECT_EQ(play->GetSeat(3)->displayState, SEAT_STATE_OUT);
        }
    }
}

// The pot flies 800 ms toward the winner's seat, collapses into a three-chip stack,
// and is gone 4500 ms after the prompt opened.
TEST_F(EndTest, PotChipsGoToTheWinnerOnTheVirtualClock)
{
    Seat();
    Give(2, {1, 2});
    play->EnterPhase(1);  // the ante chips
    play->winner = TOVId(SeatLow(2), 0);
    play->OpenHandOver();
    const TRVChipNode* first = play->GetPotPile()->GetHead();
    const int startY = first->y;
    Tick();
    Tick();
    EXPECT_LT(play->GetPotPile()->GetHead()->y, startY);  // toward (116, 12)
    for (int i = 0; i < 20; ++i) Tick();  // past 800 ms
    ASSERT_EQ(play->GetPotPile()->GetCount(), 3);
    const TRVChipNode* top = play->GetPotPile()->GetHead();
    EXPECT_EQ(top->y - top->next->y, 2);
    EXPECT_EQ(top->next->y - top->next->next->y, 2);
    EXPECT_EQ(play->potFlightActive, 0);
    engine->Advance(3600);
    Tick();
    EXPECT_EQ(play->potHoldActive, 1);
    engine->Advance(100);
    Tick();
    EXPECT_EQ(play->potHoldActive, 0);
    EXPECT_EQ(play->GetPotPile()->GetCount(), 0);
}

// One game more for every seat still playing at a showdown, and the levels follow.
TEST_F(EndTest, GamesCountedPerShowdown)
{
    Showdown();
    // Table users gave games 25 (own), 1, 2 and 3; thresholds T1..T9 are 10..90.
    play->GetSeat(3)->gamesPlayed = 29;
    Deliver(PKT_SHOWDOWN, ShowdownPkt(51, 0, {{0, 1}, {3, 2}}));
    Tick();
    EXPECT_EQ(play->GetSeat(0)->gamesPlayed, 26);
    EXPECT_EQ(play->GetSeat(1)->gamesPlayed, 2);
    EXPECT_EQ(play->GetSeat(2)->gamesPlayed, 2);  // folded
    EXPECT_EQ(play->GetSeat(3)->gamesPlayed, 30);
    EXPECT_EQ(play->GetSeat(3)->level, 4);  // games equal to T3
    EXPECT_EQ(play->GetSeat(0)->level, 3);
}

}  // namespace
