#include "trvhandevaluator.h"

#include "trvpktids.h"

namespace {

// Aces rank high (14) everywhere but in the wheel A-2-3-4-5, a straight to the five.
constexpr int ACE = 14;

int32_t Compose(int32_t category, const int* ranks, int n)
{
    int32_t v = category;
    for (int i = 0; i < 5; ++i) v = (v << 4) | (i < n ? ranks[i] : 0);
    return v;
}

}  // namespace

int32_t TRVHandEvaluator::Evaluate(const int32_t cards[5])
{
    int counts[ACE + 1] = {};
    int suits[4] = {};
    for (int i = 0; i < 5; ++i) {
        if (cards[i] < 1 || cards[i] > 52) return -1;
        int rank = (cards[i] - 1) % 13 + 1;
        counts[rank == 1 ? ACE : rank]++;
        suits[(cards[i] - 1) / 13]++;
    }
    // Ranks ordered by how often they occur, then by rank, highest first:
    // that is also the order in which they break ties.
    int order[5];
    int n = 0;
    for (int times = 4; times >= 1; --times)
        for (int r = ACE; r >= 2; --r)
            if (counts[r] == times) order[n++] = r;

    int flush = 0;
    for (int s : suits) flush |= s == 5;
    int straightTop = 0;
    if (n == 5) {
        if (order[0] - order[4] == 4) straightTop = order[0];
        if (order[0] == ACE && order[1] == 5) straightTop = 5;  // the wheel
    }
    if (straightTop) {
        int top[1] = {straightTop};
        return Compose(flush ? HAND_STRAIGHT_FLUSH : HAND_STRAIGHT, top, 1);
    }
    if (flush) return Compose(HAND_FLUSH, order, n);
    int most = counts[order[0]];
    int second = n > 1 ? counts[order[1]] : 0;
    int32_t category = HAND_HIGH_CARD;
    if (most == 4)
        category = HAND_FOUR_OF_A_KIND;
    else if (most == 3)
        category = second == 2 ? HAND_FULL_HOUSE : HAND_THREE_OF_A_KIND;
    else if (most == 2)
        category = second == 2 ? HAND_TWO_PAIRS : HAND_ONE_PAIR;
    return Compose(category, order, n);
}
