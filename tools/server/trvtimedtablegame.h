#pragma once
#include <vector>

#include "trvtablegame.h"

// Stands in for the table's real game: it takes no packets, lasts a random time
// between the two bounds and then moves a stake from every other player to one
// winner drawn at random, so that chips change in the room.
class TRVTimedTableGame : public TRVTableGame {
public:
    TRVTimedTableGame(TRVTableGameHost& host, int minMs, int maxMs);

    void Begin(int tableId, const std::vector<TOVId>& players, int64_t nowMs) override;
    int OnPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length, int64_t nowMs) override;
    void OnPlayerLeft(const TOVId& player, int64_t nowMs) override;
    int Update(int64_t nowMs) override;

private:
    void Settle();

    TRVTableGameHost& host;
    int minMs;
    int maxMs;
    std::vector<TOVId> players;
    int64_t endAtMs = 0;
    int over = 0;
};
