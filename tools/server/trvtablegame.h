#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tovid.h"

class TRVTableGameHost;

// The game at one table, from its begin to its end: the place where dealing,
// betting and the rules of the hand plug in. The room creates one through the
// factory when a game begins (after MSG_GAME_BEGIN went out), hands it the
// game-table packets of its players, tells it who leaves, and ends the game
// (MSG_GAME_ENDED) once Update reports that it is over.
class TRVTableGame {
public:
    virtual ~TRVTableGame() = default;
    // players in seat order, two to four of them.
    virtual void Begin(int tableId, const std::vector<TOVId>& players, int64_t nowMs) = 0;
    // A packet of a player. Returns 0 when taken, -1 when malformed (the room
    // then drops that client).
    virtual int OnPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length, int64_t nowMs) = 0;
    virtual void OnPlayerLeft(const TOVId& player, int64_t nowMs) = 0;
    // Returns 1 once the game is over.
    virtual int Update(int64_t nowMs) = 0;
};

using TRVTableGameFactory = std::function<std::unique_ptr<TRVTableGame>(TRVTableGameHost& host)>;
