#pragma once
#include <cstdint>

// The automatic table choice's decision, apart from the lobby: from the number of
// tables with players waiting (W), the own user's status (S: 0 idle, 1 seated,
// 2 playing), the number of idle users in the room (I, the own user included) and
// the "Bot" parameters (indexed by VAR_ROOM_...), it decides whether to sit down at
// an empty table (create), at a one-player table (join) or to stay, and which pair
// of bounds the next countdown takes. Every comparison that needs a draw takes the
// next one from the source, as an unsigned value, so a scripted source fixes it.
class TRVTableChoice {
public:
    // A source of draws; the lobby's advances its random seed.
    class Draws {
    public:
        virtual uint32_t Next() = 0;

    protected:
        ~Draws() = default;
    };

    static inline constexpr int32_t CHOICE_UNDECIDED = 0;
    static inline constexpr int32_t CHOICE_CREATE = 1;  // an empty table
    static inline constexpr int32_t CHOICE_JOIN = 2;    // a table where one player waits
    static inline constexpr int32_t CHOICE_STAY = 3;
    // The countdown's span when the upper bound is not above the lower one.
    static inline constexpr int32_t FALLBACK_SPAN = 240;

    struct Decision {
        int32_t action = CHOICE_UNDECIDED;
        int32_t low = 0;   // the next countdown's bounds, in ticks
        int32_t high = 0;
    };

    static Decision Decide(int32_t waiting, int32_t ownStatus, int32_t idleUsers, const int32_t* params,
                           Draws& draws);
    // low + draw modulo (high - low), the span FALLBACK_SPAN when high <= low.
    static int32_t Countdown(int32_t low, int32_t high, uint32_t draw);
};
