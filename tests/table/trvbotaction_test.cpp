// The automatic player's action: the pair count and the style table over scripted draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "trvbotaction.h"
#include "trvpktids.h"

namespace {

// Hands out the scripted numbers in turn (each taken modulo k) and counts them.
class ScriptedDraws : public TRVBotAction::Draws {
public:
    explicit ScriptedDraws(std::vector<uint32_t> numbers) : script(std::move(numbers)) {}
    uint32_t Next(uint32_t k) override
    {
        const uint32_t n = taken < script.size() ? script[taken] : 0;
        ++taken;
        return n % k;
    }
    size_t taken = 0;

private:
    std::vector<uint32_t> script;
};

using Hand = std::vector<int>;
const Hand FIVE_RANKS = {2, 5, 7, 11, 13};
const Hand PAIR_OF_8S = {8, 3, 8, 5, 12};
const Hand PAIR_OF_9S = {1, 9, 4, 6, 9};
const Hand PAIR_OF_KINGS = {13, 13, 3, 5, 7};
const Hand TWO_PAIRS_8S_9S = {8, 8, 9, 9, 2};

TEST(BotAction, PairCount)
{
    const std::vector<std::pair<Hand, int>> cases = {
        {FIVE_RANKS, 5},       {PAIR_OF_8S, 7},       {PAIR_OF_KINGS, 7}, {TWO_PAIRS_8S_9S, 9},
        {{4, 4, 4, 2, 3}, 11}, {{4, 4, 4, 2, 2}, 13}, {{6, 6, 6, 6, 1}, 17},
        {{1, 1, 0, 0, 0}, 13},  // empty places keep their rank and pair with each other
    };
    for (const auto& [hand, count] : cases) EXPECT_EQ(TRVBotAction::PairCount(hand.data()), count);
}

TEST(BotAction, StyleFirstPassBetOfferPhaseAndHand)
{
    struct Case {
        const char* name;
        int style;
        Hand hand;
        int phase, firstPass, betMode;
        std::vector<uint32_t> draws;
        int action;
        size_t taken;
    };
    const Case cases[] = {
        // Style 0: a weak hand above phase 40 folds 20 in 100, else Raise 80 in 100 or Call.
        {"0 five ranks folds", 0, FIVE_RANKS, 42, 1, 0, {19}, ACTION_FOLD, 1},
        {"0 five ranks raises", 0, FIVE_RANKS, 42, 1, 0, {20, 79}, ACTION_RAISE, 2},
        {"0 five ranks calls", 0, FIVE_RANKS, 42, 1, 0, {20, 80}, ACTION_CALL, 2},
        {"0 fold before the Bet offer", 0, FIVE_RANKS, 42, 1, 1, {0}, ACTION_FOLD, 1},
        {"0 Bet offered", 0, FIVE_RANKS, 42, 1, 1, {20, 0}, ACTION_BET, 2},
        {"0 phase 41 folds", 0, FIVE_RANKS, 41, 1, 0, {0}, ACTION_FOLD, 1},
        {"0 phase 31 never folds", 0, FIVE_RANKS, 31, 1, 0, {0, 80}, ACTION_CALL, 2},
        {"0 pair of 8s folds", 0, PAIR_OF_8S, 42, 1, 0, {0}, ACTION_FOLD, 1},
        {"0 pair of 9s folds", 0, PAIR_OF_9S, 51, 1, 0, {19}, ACTION_FOLD, 1},
        {"0 pair of kings plays", 0, PAIR_OF_KINGS, 42, 1, 0, {0, 0}, ACTION_RAISE, 2},
        {"0 two pairs play", 0, TWO_PAIRS_8S_9S, 42, 1, 0, {0, 99}, ACTION_CALL, 2},
        // Style 1: folds 40 in 100 above phase 20, raises 50 in 100.
        {"1 phase 21 folds", 1, FIVE_RANKS, 21, 1, 0, {39}, ACTION_FOLD, 1},
        {"1 fold chance over", 1, FIVE_RANKS, 21, 1, 0, {40, 49}, ACTION_RAISE, 2},
        {"1 phase 12 never folds", 1, PAIR_OF_8S, 12, 1, 0, {0, 50}, ACTION_CALL, 2},
        {"1 pair of kings", 1, PAIR_OF_KINGS, 42, 1, 1, {0, 99}, ACTION_BET, 2},
        // Style 2: Raise or Fold, never Call.
        {"2 weak folds", 2, FIVE_RANKS, 42, 1, 0, {19}, ACTION_FOLD, 1},
        {"2 raises", 2, FIVE_RANKS, 42, 1, 0, {20, 49}, ACTION_RAISE, 2},
        {"2 folds instead of calling", 2, PAIR_OF_KINGS, 42, 1, 0, {0, 50}, ACTION_FOLD, 2},
        {"2 phase 31 no fold test", 2, FIVE_RANKS, 31, 1, 0, {0, 50}, ACTION_FOLD, 2},
        {"2 Bet offered", 2, TWO_PAIRS_8S_9S, 42, 1, 1, {0, 99}, ACTION_BET, 2},
        // After the raise was closed every style calls, drawing nothing.
        {"0 raise closed", 0, FIVE_RANKS, 42, 0, 0, {0, 0}, ACTION_CALL, 0},
        {"1 raise closed", 1, FIVE_RANKS, 42, 0, 1, {0, 0}, ACTION_CALL, 0},
        {"2 raise closed", 2, PAIR_OF_KINGS, 42, 0, 0, {0, 99}, ACTION_CALL, 0},
        // Any other style bets at once.
        {"3 bets", 3, FIVE_RANKS, 42, 1, 0, {0, 0}, ACTION_BET, 0},
        {"-1 bets even after the raise closed", -1, FIVE_RANKS, 42, 0, 0, {0}, ACTION_BET, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(TRVBotAction::Choose(c.style, c.hand.data(), c.phase, c.firstPass, c.betMode, draws), c.action);
        EXPECT_EQ(draws.taken, c.taken);
    }
}

}  // namespace
