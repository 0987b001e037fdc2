#pragma once
#include <cstdint>

// The automatic player's choice of an action for the local seat's turn, apart from
// the screen so that tests can feed it draws. A style (0, 1 or 2, drawn once per
// table visit) sets how often it folds a weak hand and how often it raises.
class TRVBotAction {
public:
    static inline constexpr int CARD_COUNT = 5;

    // Where the random numbers come from: the next draw taken modulo k (k > 0).
    class Draws {
    public:
        virtual uint32_t Next(uint32_t k) = 0;

    protected:
        ~Draws() = default;
    };

    // Draws from a TOVOSUtil::Random seed, the remainder taken unsigned.
    class SeedDraws : public Draws {
    public:
        explicit SeedDraws(int32_t* randomSeed) : seed(randomSeed) {}
        uint32_t Next(uint32_t k) override;

    private:
        int32_t* seed;
    };

    // The ordered pairs (i, j) of the five places with equal ranks, each place with
    // itself included: 5 for five different ranks, 7 for one pair among them.
    static int PairCount(const int ranks[CARD_COUNT]);
    // The ACTION_ code. isFirstPass 0 (the raise was closed) calls at once, a style
    // other than 0..2 bets at once, neither drawing; otherwise the fold chance is
    // drawn first and, when it does not fold, the raise chance next. betMode is 1
    // when the menu offers Bet.
    static int Choose(int style, const int ranks[CARD_COUNT], int phase, int isFirstPass, int betMode,
                      Draws& draws);
};
