// One betting round: who acts, what each action pays, and when the raise closes.
#include <gtest/gtest.h>

#include <vector>

#include "trvbettinground.h"
#include "trvpktids.h"

namespace {

struct Step {
    int player;       // expected to act
    int32_t mode;     // the menu it is offered
    int32_t action;   // what it sends
    int32_t booked;   // what the round books
    int paid;
    int raiseClosed;  // the first pass ended with players to call
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

}  // namespace

TEST(BettingRound, BooksEachActionAndEndsTheRound)
{
    const int B = ACTION_BET, R = ACTION_RAISE, C = ACTION_CALL, F = ACTION_FOLD;
    const Case cases[] = {
        {"everybody pays the opening level",
         {{0, MENU_BET, B, B, 5, 0}, {1, MENU_CALL, C, C, 5, 0}, {2, MENU_CALL, C, C, 5, 0}}},
        {"a raise on the first pass makes the earlier players call the difference",
         {{0, MENU_BET, B, B, 5, 0},
          {1, MENU_CALL, R, R, 10, 0},
          {2, MENU_CALL, C, C, 10, 1},
          {0, MENU_CALL, C, C, 5, 0}}},
        {"the opener may raise at once",
         {{0, MENU_BET, R, R, 10, 0}, {1, MENU_CALL, C, C, 10, 0}, {2, MENU_CALL, F, F, 0, 0}}},
        {"after the raise closed a raise is a call and folding is still allowed",
         {{0, MENU_BET, B, B, 5, 0},
          {1, MENU_CALL, R, R, 10, 0},
          {2, MENU_CALL, R, R, 15, 1},
          {0, MENU_CALL, R, C, 10, 0},
          {1, MENU_CALL, F, F, 0, 0}}},
        {"Bet once opened is a Call, Call before it a Bet, an unknown code a Fold",
         {{0, MENU_BET, C, B, 5, 0}, {1, MENU_CALL, B, C, 5, 0}, {2, MENU_CALL, 0, F, 0, 0}}},
        {"folded players are skipped when the raise closes",
         {{0, MENU_BET, B, B, 5, 0}, {1, MENU_CALL, F, F, 0, 0}, {2, MENU_CALL, R, R, 10, 1}, {0, MENU_CALL, C, C, 5, 0}}},
    };
    for (const Case& c : cases) {
        TRVBettingRound round;
        round.Start({0, 1, 2}, 5, 5);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(i));
            ASSERT_EQ(round.Current(), s.player);
            EXPECT_EQ(round.Mode(), s.mode);
            int paid = -1;
            EXPECT_EQ(round.Act(s.action, &paid), s.booked);
            EXPECT_EQ(paid, s.paid);
            EXPECT_EQ(round.TakeRaiseClosed(), s.raiseClosed);
        }
        EXPECT_EQ(round.Current(), -1) << c.name;
    }
}

TEST(BettingRound, APlayerRemovedOnItsTurnPassesTheTurnOn)
{
    TRVBettingRound round;
    round.Start({2, 0, 1}, 2, 2);
    int paid = 0;
    round.Act(ACTION_BET, &paid);
    ASSERT_EQ(round.Current(), 0);
    round.Remove(0);
    EXPECT_EQ(round.Current(), 1);
    round.Remove(2);  // one who acted already: nothing changes for the turn
    EXPECT_EQ(round.Current(), 1);
    round.Act(ACTION_CALL, &paid);
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(round.Current(), -1);
}

TEST(BettingRound, ALaterRoundOpensAtTheHandsLevelAndARaiseAddsItsStep)
{
    // The hand stands at 4 when a round with step 5 opens: a Bet and a first-pass Call pay 4,
    // a Raise 9, and the second pass the difference.
    TRVBettingRound round;
    round.Start({0, 1, 2}, 5, 4);
    EXPECT_EQ(round.GetLevel(), 4);
    EXPECT_EQ(round.Cost(ACTION_BET), 4);
    int paid = 0;
    round.Act(ACTION_BET, &paid);
    EXPECT_EQ(paid, 4);
    round.Act(ACTION_RAISE, &paid);
    EXPECT_EQ(paid, 9);
    EXPECT_EQ(round.GetLevel(), 9);
    round.Act(ACTION_CALL, &paid);
    EXPECT_EQ(paid, 9);
    ASSERT_EQ(round.Current(), 0);
    round.Act(ACTION_CALL, &paid);
    EXPECT_EQ(paid, 5);
}
