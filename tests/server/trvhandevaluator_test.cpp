// Five-card hands: every category, the order of hands within a category, and ties.
#include <gtest/gtest.h>

#include "trvhandevaluator.h"
#include "trvpktids.h"

namespace {

// A card from its rank (1 ace .. 13 king) and suit 0..3.
constexpr int32_t C(int rank, int suit) { return suit * 13 + rank; }

// The name only labels a failure. The category is the HAND_ constant that CategoryOf must give
// back for the five cards.
struct Hand {
    const char* name;
    int32_t cards[5];
    int32_t category;
};

// Taking a reference to an array of exactly five means a hand of any other length does not
// compile.
int32_t Value(const int32_t (&cards)[5]) { return TRVHandEvaluator::Evaluate(cards); }

}  // namespace

TEST(HandEvaluator, NamesEveryCategory)
{
    // The ace counts high after the king and low before the two, but never in the middle:
    // 10-J-Q-K-A and A-2-3-4-5 are straights, while Q-K-A-2-3 is only a high card.
    const Hand cases[] = {
        {"high card", {C(1, 0), C(11, 1), C(8, 2), C(5, 3), C(3, 0)}, HAND_HIGH_CARD},
        {"one pair", {C(9, 0), C(9, 1), C(13, 2), C(5, 3), C(3, 0)}, HAND_ONE_PAIR},
        {"two pairs", {C(9, 0), C(9, 1), C(4, 2), C(4, 3), C(3, 0)}, HAND_TWO_PAIRS},
        {"three of a kind", {C(7, 0), C(7, 1), C(7, 2), C(12, 3), C(3, 0)}, HAND_THREE_OF_A_KIND},
        {"straight", {C(5, 0), C(6, 1), C(7, 2), C(8, 3), C(9, 0)}, HAND_STRAIGHT},
        {"straight to the ace", {C(10, 0), C(11, 1), C(12, 2), C(13, 3), C(1, 0)}, HAND_STRAIGHT},
        {"the wheel A-2-3-4-5", {C(1, 0), C(2, 1), C(3, 2), C(4, 3), C(5, 0)}, HAND_STRAIGHT},
        {"no wrap round the ace", {C(12, 0), C(13, 1), C(1, 2), C(2, 3), C(3, 0)}, HAND_HIGH_CARD},
        {"flush", {C(2, 1), C(6, 1), C(9, 1), C(11, 1), C(13, 1)}, HAND_FLUSH},
        {"full house", {C(6, 0), C(6, 1), C(6, 2), C(2, 3), C(2, 0)}, HAND_FULL_HOUSE},
        {"four of a kind", {C(12, 0), C(12, 1), C(12, 2), C(12, 3), C(2, 0)}, HAND_FOUR_OF_A_KIND},
        {"straight flush", {C(9, 2), C(10, 2), C(11, 2), C(12, 2), C(13, 2)}, HAND_STRAIGHT_FLUSH},
        {"wheel of one suit", {C(1, 3), C(2, 3), C(3, 3), C(4, 3), C(5, 3)}, HAND_STRAIGHT_FLUSH},
        {"order of the cards does not matter", {C(3, 0), C(9, 1), C(5, 3), C(9, 0), C(13, 2)}, HAND_ONE_PAIR},
    };
    for (const Hand& h : cases) {
        int32_t v = Value(h.cards);
        // Evaluate answers -1 for a hand it refuses, which has no category to read, so the test
        // stops here instead of passing -1 to CategoryOf.
        ASSERT_GE(v, 0) << h.name;
        EXPECT_EQ(TRVHandEvaluator::CategoryOf(v), h.category) << h.name;
    }
}

TEST(HandEvaluator, RefusesCodesOutsideTheDeck)
{
    // Valid codes run from C(1, 0) = 1 to C(13, 3) = 3 * 13 + 13 = 52, so 0 lies just below the
    // deck. The other four cards are valid, which leaves the first as the sole reason to refuse.
    const int32_t withNoCard[5] = {0, C(2, 0), C(3, 0), C(4, 0), C(5, 0)};
    // 53 is the first code above the king of suit 3.
    const int32_t pastTheDeck[5] = {53, C(2, 0), C(3, 0), C(4, 0), C(5, 0)};
    EXPECT_EQ(TRVHandEvaluator::Evaluate(withNoCard), -1);
    EXPECT_EQ(TRVHandEvaluator::Evaluate(pastTheDeck), -1);
}

TEST(HandEvaluator, OrdersHandsByCategoryThenByTheRanksThatDecide)
{
    struct Pair {
        const char* name;
        int32_t stronger[5];
        int32_t weaker[5];
    };
    // Where it can, the weaker hand is better in a rank that must not count yet: tens and fours
    // with a 3 beat tens and threes with a king. Each hand is valued on its own, so the two may
    // share a card, as C(1, 3) in the last case.
    const Pair cases[] = {
        {"pair beats ace high", {C(2, 0), C(2, 1), C(3, 2), C(4, 3), C(6, 0)}, {C(1, 0), C(13, 1), C(12, 2), C(11, 3), C(9, 0)}},
        {"higher pair", {C(1, 0), C(1, 1), C(3, 2), C(4, 3), C(6, 0)}, {C(13, 0), C(13, 1), C(12, 2), C(11, 3), C(9, 0)}},
        {"same pair, higher kicker", {C(8, 0), C(8, 1), C(13, 2), C(4, 3), C(2, 0)}, {C(8, 2), C(8, 3), C(12, 2), C(11, 3), C(9, 0)}},
        {"same pair, last kicker decides", {C(8, 0), C(8, 1), C(13, 2), C(7, 3), C(3, 0)}, {C(8, 2), C(8, 3), C(13, 3), C(7, 2), C(2, 0)}},
        {"two pairs: the higher pair first", {C(10, 0), C(10, 1), C(2, 2), C(2, 3), C(3, 0)}, {C(9, 0), C(9, 1), C(8, 2), C(8, 3), C(13, 0)}},
        {"two pairs: then the lower pair", {C(10, 0), C(10, 1), C(4, 2), C(4, 3), C(3, 0)}, {C(10, 2), C(10, 3), C(3, 2), C(3, 3), C(13, 0)}},
        {"full house: the three decide", {C(3, 0), C(3, 1), C(3, 2), C(2, 3), C(2, 0)}, {C(2, 1), C(2, 2), C(2, 3), C(1, 3), C(1, 0)}},
        {"higher straight", {C(6, 0), C(2, 1), C(3, 2), C(4, 3), C(5, 0)}, {C(1, 0), C(2, 1), C(3, 2), C(4, 3), C(5, 1)}},
        {"ace-high straight beats king-high", {C(10, 0), C(11, 1), C(12, 2), C(13, 3), C(1, 0)}, {C(9, 0), C(10, 1), C(11, 2), C(12, 3), C(13, 0)}},
        {"flush: highest card first", {C(1, 1), C(3, 1), C(5, 1), C(7, 1), C(9, 1)}, {C(13, 2), C(12, 2), C(11, 2), C(10, 2), C(8, 2)}},
        {"flush beats straight", {C(2, 1), C(3, 1), C(5, 1), C(7, 1), C(9, 1)}, {C(10, 0), C(11, 1), C(12, 2), C(13, 3), C(1, 0)}},
        {"four of a kind beats full house", {C(2, 0), C(2, 1), C(2, 2), C(2, 3), C(3, 0)}, {C(1, 0), C(1, 1), C(1, 2), C(13, 3), C(13, 0)}},
        {"straight flush beats four aces", {C(1, 3), C(2, 3), C(3, 3), C(4, 3), C(5, 3)}, {C(1, 0), C(1, 1), C(1, 2), C(1, 3), C(13, 0)}},
    };
    // The comparison is strict, so a pair of hands that merely ties fails too.
    for (const Pair& p : cases) EXPECT_GT(Value(p.stronger), Value(p.weaker)) << p.name;
}

TEST(HandEvaluator, HandsOfEqualRanksTieWhateverTheirSuits)
{
    // Both hands hold 8, 8, 13, 7, 3 with every card in another suit. The values must be exactly
    // equal, so no trace of a suit may remain in them.
    const int32_t a[5] = {C(8, 0), C(8, 1), C(13, 2), C(7, 3), C(3, 0)};
    const int32_t b[5] = {C(8, 2), C(8, 3), C(13, 0), C(7, 1), C(3, 2)};
    EXPECT_EQ(TRVHandEvaluator::Evaluate(a), TRVHandEvaluator::Evaluate(b));
    const int32_t wheelA[5] = {C(1, 0), C(2, 1), C(3, 2), C(4, 3), C(5, 0)};
    // Here the order is reversed as well, with the ace last. Neither wheel is of one suit, so both
    // stay plain straights.
    const int32_t wheelB[5] = {C(5, 1), C(4, 0), C(3, 1), C(2, 2), C(1, 3)};
    EXPECT_EQ(TRVHandEvaluator::Evaluate(wheelA), TRVHandEvaluator::Evaluate(wheelB));
}
