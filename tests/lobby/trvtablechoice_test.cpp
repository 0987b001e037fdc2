// The automatic table choice's decision and countdown, with scripted draws.
#include "trvtablechoice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "trvgamedata.h"

namespace {

using C = TRVTableChoice;

// Draws taken in order; a draw past the script is a failure.
class ScriptedDraws : public TRVTableChoice::Draws {
public:
    explicit ScriptedDraws(std::vector<uint32_t> d) : draws(std::move(d)) {}
    uint32_t Next() override
    {
        EXPECT_LT(taken, draws.size()) << "one draw too many";
        return taken < draws.size() ? draws[taken++] : 0;
    }
    size_t taken = 0;

private:
    std::vector<uint32_t> draws;
};

inline constexpr int32_t ON_LOW = 90, ON_HIGH = 190, IDLE_LOW = 50, IDLE_HIGH = 60;

// The save file's defaults, but with stay pairs that tell the two apart.
std::vector<int32_t> Params()
{
    std::vector<int32_t> p(BOT_PARAM_COUNT, 0);
    p[VAR_ROOM_MIN_1WAITING_TABLE] = 0;
    p[VAR_ROOM_MAX_1WAITING_TABLE] = 1;
    p[VAR_ROOM_MIN_WAITING_TABLE_PERCENT_CREATE_NEW_TABLE] = 70;
    p[VAR_ROOM_MAX_WAITING_TABLE_PERCENT_IDLE_JOIN_OTHERS] = 80;
    p[VAR_ROOM_MAX_WAITING_TABLE_PERCENT_NIDLE_JOIN_OTHERS] = 20;
    p[VAR_ROOM_MIN_IDLE_USERS] = 1;
    p[VAR_ROOM_MAX_IDLE_USERS] = 2;
    p[VAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE] = 30;
    p[VAR_ROOM_CREATE_NEW_TABLE_ID_RANGE] = 10;
    p[VAR_ROOM_JOIN_TABLE_ID_RANGE] = 7;
    p[VAR_ROOM_MIN_TIME_STAY_ON_TABLE] = ON_LOW;
    p[VAR_ROOM_MAX_TIME_STAY_ON_TABLE] = ON_HIGH;
    p[VAR_ROOM_MIN_TIME_STAY_WHEN_IDLE] = IDLE_LOW;
    p[VAR_ROOM_MAX_TIME_STAY_WHEN_IDLE] = IDLE_HIGH;
    return p;
}

struct DecisionCase {
    const char* name;
    int32_t waiting, ownStatus, idleUsers;
    int32_t minWaiting;  // VAR_ROOM_MIN_1WAITING_TABLE
    std::vector<uint32_t> draws;
    int32_t action;
};

const DecisionCase DECISIONS[] = {
    // No table waiting (0 is not below 0): many idle users make an idle own user move.
    {"IdleInABusyRoomCreatesBelow30", 0, 0, 3, 0, {29}, C::CHOICE_CREATE},
    {"IdleInABusyRoomJoinsFrom30", 0, 0, 3, 0, {30}, C::CHOICE_JOIN},
    {"IdleInAQuietRoomDecidesNothing", 0, 0, 2, 0, {}, C::CHOICE_UNDECIDED},
    // Two tables waiting: an idle user joins on draws above 80 only.
    {"ManyWaitingIdleJoinsAbove80", 2, 0, 0, 0, {81}, C::CHOICE_JOIN},
    {"ManyWaitingIdleAt80FallsThrough", 2, 0, 0, 0, {80}, C::CHOICE_UNDECIDED},
    {"ManyWaitingIdleFallsThroughToTheIdleUsers", 2, 0, 3, 0, {80, 10}, C::CHOICE_CREATE},
    {"ManyWaitingSeatedJoinsBelow20", 2, 1, 5, 0, {19}, C::CHOICE_JOIN},
    {"ManyWaitingSeatedStaysFrom20", 2, 1, 5, 0, {20}, C::CHOICE_STAY},
    {"ManyWaitingPlayingJoinsBelow20", 2, 2, 0, 0, {0}, C::CHOICE_JOIN},
    // One table waiting: neither few nor many.
    {"SeatedInAnEmptyRoomStays", 1, 1, 0, 0, {}, C::CHOICE_STAY},
    {"SeatedWithoutAWaitingTableDecidesNothing", 0, 1, 0, 0, {}, C::CHOICE_UNDECIDED},
    {"SeatedWithIdleUsersDecidesNothing", 1, 1, 1, 0, {}, C::CHOICE_UNDECIDED},
    // Fewer waiting tables than the minimum.
    {"FewWaitingIdleCreatesBelow70", 1, 0, 0, 2, {69}, C::CHOICE_CREATE},
    {"FewWaitingIdleFrom70FallsThrough", 1, 0, 0, 2, {70}, C::CHOICE_UNDECIDED},
    {"FewWaitingIdleFrom70FallsThroughToTheIdleUsers", 1, 0, 3, 2, {70, 99}, C::CHOICE_JOIN},
    {"FewWaitingSeatedDrawsNothing", 1, 1, 0, 2, {}, C::CHOICE_UNDECIDED},
    // Draws are unsigned: as signed values these two would be below 30.
    {"AllBitsSetIs95", 0, 0, 3, 0, {0xFFFFFFFFu}, C::CHOICE_JOIN},
    {"TheTopBitAloneIs48", 0, 0, 3, 0, {0x80000000u}, C::CHOICE_JOIN},
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class DecisionTest : public ::testing::TestWithParam<DecisionCase> {};

}  // namespace

TEST_P(DecisionTest, DecidesWithItsDrawsAndTakesTheMatchingPair)
{
    const DecisionCase& c = GetParam();
    std::vector<int32_t> params = Params();
    params[VAR_ROOM_MIN_1WAITING_TABLE] = c.minWaiting;
    ScriptedDraws draws(c.draws);
    const C::Decision d = C::Decide(c.waiting, c.ownStatus, c.idleUsers, params.data(), draws);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(draws.taken, c.draws.size()) << "a draw per comparison that names one";
    const bool sits = c.action == C::CHOICE_CREATE || c.action == C::CHOICE_JOIN;
    EXPECT_EQ(d.low, sits ? ON_LOW : IDLE_LOW);
    EXPECT_EQ(d.high, sits ? ON_HIGH : IDLE_HIGH);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecisionTest, ::testing::ValuesIn(DECISIONS),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(TableChoiceCountdown, SpansTheBoundsOr240WhenTheyAreEqualOrInverted)
{
    struct Case {
        int32_t low, high;
        uint32_t draw;
        int32_t countdown;
    };
    const Case cases[] = {
        {90, 190, 250, 140},          // 90 + 250 % 100
        {90, 190, 99, 189},           // never reaches the upper bound
        {90, 90, 250, 100},           // equal: 90 + 250 % 240
        {190, 90, 500, 210},          // inverted: 190 + 500 % 240
        {0, 100, 0xFFFFFFFFu, 95},    // unsigned: -1 as a signed draw
        {-5, 10, 30, -5},             // a negative lower bound stays the base
    };
    for (const Case& c : cases)
        EXPECT_EQ(C::Countdown(c.low, c.high, c.draw), c.countdown) << c.low << ".." << c.high << " draw " << c.draw;
}
