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
// hand packets of its players (the room answers the table's own packets: the
// join, chat and the players' info), tells it who joined and who leaves, and
// ends the game (MSG_GAME_ENDED) once Update reports that it is over.
class TRVTableGame {
public:
    virtual ~TRVTableGame() = default;
    // players in seat order, two to four of them.
    virtual void Begin(int tableId, const std::vector<TOVId>& players, int64_t nowMs) = 0;
    // A packet of a player. Returns 0 when taken, -1 when malformed (the room
    // then drops that client).
    virtual int OnPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length, int64_t nowMs) = 0;
    virtual void OnPlayerLeft(const TOVId& player, int64_t nowMs) = 0;
    // The player's client shows the table and knows its users: the game waits no longer for it.
    virtual void OnJoined(const TOVId&, int64_t) {}
    // The player's client is gone: the game plays the player's running hand to
    // its end as a bot. Returns 1 when it does; 0 when the player holds no hand
    // to finish (the room then takes it out at once).
    virtual int TakeOver(const TOVId&, int64_t) { return 0; }
    // 1 while the player holds cards in a hand that has not ended.
    virtual int InHand(const TOVId&) const { return 0; }
    // 1 between two hands: the last one is over and the next not dealt yet.
    virtual int BetweenHands() const { return 0; }
    // Returns 1 once the game is over.
    virtual int Update(int64_t nowMs) = 0;
};

using TRVTableGameFactory = std::function<std::unique_ptr<TRVTableGame>(TRVTableGameHost& host)>;
