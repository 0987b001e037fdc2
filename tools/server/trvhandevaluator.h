#pragma once
#include <cstdint>

// Five-card poker hands of card codes 1..52 (suit (code - 1) / 13, rank
// (code - 1) % 13 + 1, rank 1 the ace). A hand's value orders hands: first by
// category (HAND_HIGH_CARD .. HAND_STRAIGHT_FLUSH), then by the ranks that
// decide within it; equal values are a tie (suits never break one).
class TRVHandEvaluator {
public:
    // The value of five cards, or -1 when a code is outside 1..52.
    static int32_t Evaluate(const int32_t cards[5]);
    // The HAND_ category of a value from Evaluate.
    static int32_t CategoryOf(int32_t value) { return value >> 20; }
};
