#include "trvbotaction.h"

#include "tovosutil.h"
#include "trvpktids.h"

namespace {

inline constexpr int FIVE_RANKS = 5;
inline constexpr int ONE_PAIR = 7;
inline constexpr int PERCENT = 100;

// A style: the fold chance in 100 and the phase it must lie above, the raise chance
// in 100 when Bet is not offered, and the action taken otherwise.
struct Style {
    uint32_t foldChance;
    int foldAbovePhase;
    uint32_t raiseChance;
    int otherwise;
};
inline constexpr Style STYLES[] = {
    {20, 40, 80, ACTION_CALL},
    {40, 20, 50, ACTION_CALL},
    {20, 40, 50, ACTION_FOLD},
};
inline constexpr int STYLE_COUNT = sizeof(STYLES) / sizeof(STYLES[0]);

// 1 for one pair of 8s or 9s among otherwise different ranks.
int LowPair(const int ranks[TRVBotAction::CARD_COUNT], int count)
{
    if (count != ONE_PAIR) return 0;
    for (int i = 0; i < TRVBotAction::CARD_COUNT; ++i)
        for (int j = i + 1; j < TRVBotAction::CARD_COUNT; ++j)
            if (ranks[i] == ranks[j]) return ranks[i] == 8 || ranks[i] == 9;
    return 0;
}

}  // namespace

uint32_t TRVBotAction::SeedDraws::Next(uint32_t k) { return static_cast<uint32_t>(TOVOSUtil::Random(seed)) % k; }

int TRVBotAction::PairCount(const int ranks[CARD_COUNT])
{
    int count = 0;
    for (int i = 0; i < CARD_COUNT; ++i)
        for (int j = 0; j < CARD_COUNT; ++j) count += ranks[i] == ranks[j];
    return count;
}

int TRVBotAction::Choose(int style, const int ranks[CARD_COUNT], int phase, int isFirstPass, int betMode,
                         Draws& draws)
{
    if (style < 0 || style >= STYLE_COUNT) return ACTION_BET;
    if (isFirstPass == 0) return ACTION_CALL;
    const Style& s = STYLES[style];
    const int count = PairCount(ranks);
    const bool weak = count == FIVE_RANKS || LowPair(ranks, count);
    if (draws.Next(PERCENT) < s.foldChance && phase > s.foldAbovePhase && weak) return ACTION_FOLD;
    const uint32_t g = draws.Next(PERCENT);
    if (betMode == 1) return ACTION_BET;
    return g < s.raiseChance ? ACTION_RAISE : s.otherwise;
}
