#pragma once
#include <cstdint>

#include "tovid.h"
#include "trvtableinfopkts.h"

// What a table's game may do in the room.
class TRVTableGameHost {
public:
    virtual ~TRVTableGameHost() = default;
    // A game-table packet (channel 0) to one player; nothing when the player is a bot
    // or has no client.
    virtual void SendPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length) = 0;
    virtual int GetChips(const TOVId& player) = 0;
    // Changes a player's chips (and its winnings) by delta; the whole room hears of it.
    virtual void AddChips(const TOVId& player, int delta) = 0;
    // 0 .. n - 1 from the room's seeded sequence (0 when n < 1).
    virtual int Random(int n) = 0;
    // 1 when the player is a bot of the room (it has no client to answer).
    virtual int IsBot(const TOVId&) { return 0; }
    // The player played one more game: it counts in its games played.
    virtual void CountGamePlayed(const TOVId&) {}
    // The player's place record for PKT_TABLE_USERS.
    virtual void DescribePlace(const TOVId& player, TRVTablePlace& place) { place.user = player; }
};
