/*
 * Decides for the automatic table choice whether to open a table, join one or stay, and how long
 * to wait until the next decision. Decide first weighs the number of waiting tables, then the idle
 * users if that settled nothing; Countdown turns the chosen bounds and a draw into ticks. No state
 * is kept between calls except in the source of draws.
 */
#include "trvtablechoice.h"

#include "trvgamedata.h"
#include "trvlobbymsgids.h"

namespace {

inline constexpr uint32_t PERCENT = 100;

// A draw r of 0..99.
uint32_t Percent(TRVTableChoice::Draws& draws) { return draws.Next() % PERCENT; }

// A percentage bound read as signed: a negative one is below every draw.
bool Below(uint32_t r, int32_t bound) { return static_cast<int64_t>(r) < bound; }
bool Above(uint32_t r, int32_t bound) { return static_cast<int64_t>(r) > bound; }

}  // namespace

TRVTableChoice::Decision TRVTableChoice::Decide(int32_t waiting, int32_t ownStatus, int32_t idleUsers,
                                                const int32_t* params, Draws& draws)
{
    const int idle = ownStatus == USER_STATUS_IDLE;
    int32_t action = CHOICE_UNDECIDED;
    if (waiting < params[VAR_ROOM_MIN_1WAITING_TABLE]) {
        // The idle test comes first so that a busy user consumes no draw. A draw at or above the
        // bound leaves the matter to the idle-user rules below, which may draw again.
        if (idle && Below(Percent(draws), params[VAR_ROOM_MIN_WAITING_TABLE_PERCENT_CREATE_NEW_TABLE]))
            action = CHOICE_CREATE;
    } else if (waiting > params[VAR_ROOM_MAX_1WAITING_TABLE]) {
        // An idle user joins on the draws above its bound, a busy one on those below.
        if (idle) {
            // With a bound of 70, draws 71..99 join, 29 in 100; the rest stay undecided.
            if (Above(Percent(draws), params[VAR_ROOM_MAX_WAITING_TABLE_PERCENT_IDLE_JOIN_OTHERS]))
                action = CHOICE_JOIN;
        } else {
            action = Below(Percent(draws), params[VAR_ROOM_MAX_WAITING_TABLE_PERCENT_NIDLE_JOIN_OTHERS]) ? CHOICE_JOIN
                                                                                                        : CHOICE_STAY;
        }
    }
    if (action == CHOICE_UNDECIDED) {
        if (ownStatus == USER_STATUS_SEATED) {
            if (idleUsers < params[VAR_ROOM_MIN_IDLE_USERS] && waiting > params[VAR_ROOM_MIN_1WAITING_TABLE])
                action = CHOICE_STAY;
        } else if (idle && idleUsers > params[VAR_ROOM_MAX_IDLE_USERS]) {
            action = Below(Percent(draws), params[VAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE]) ? CHOICE_CREATE
                                                                                                    : CHOICE_JOIN;
        }
    }
    Decision d;
    d.action = action;
    const int sits = action == CHOICE_CREATE || action == CHOICE_JOIN;
    // Staying and undecided both take the idle bounds.
    d.low = params[sits ? VAR_ROOM_MIN_TIME_STAY_ON_TABLE : VAR_ROOM_MIN_TIME_STAY_WHEN_IDLE];
    d.high = params[sits ? VAR_ROOM_MAX_TIME_STAY_ON_TABLE : VAR_ROOM_MAX_TIME_STAY_WHEN_IDLE];
    return d;
}

int32_t TRVTableChoice::Countdown(int32_t low, int32_t high, uint32_t draw)
{
    // 64 bits: bounds far apart cannot overflow the span.
    int64_t span = static_cast<int64_t>(high) - low;
    // Bounds 100 and 160 with draw 125 give 100 + 125 % 60 = 105, so the upper bound itself is not
    // reached. Equal bounds would otherwise divide by zero.
    if (span <= 0) span = FALLBACK_SPAN;
    return static_cast<int32_t>(low + static_cast<int64_t>(draw % static_cast<uint64_t>(span)));
}
