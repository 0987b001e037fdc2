#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "tovstring.h"

class TRVTableGame;

// One table of the room: four seats holding user indexes of the room, the
// owner (the user who sat down first; it passes on when the owner leaves), the
// lock, and the game that runs there.
class TRVSimTable {
public:
    static constexpr int SEATS = 4;

    TRVSimTable();
    ~TRVSimTable();

    int UserCount() const;
    // The preferred seat when it is free, else the lowest free seat; -1 when full.
    int FreeSeat(int preferred) const;
    int SeatOf(int user) const;
    // The user in the lowest occupied seat, or -1.
    int FirstUser() const;
    // Whether a user plays in the running game.
    int IsPlaying(int user) const;

    int id = 0;
    int seats[SEATS];
    int owner = -1;
    int locked = 0;
    TOVString password;

    int64_t beginAtMs = -1;       // when a game is due to begin; -1 for none
    std::vector<int> players;     // users of the running game, in seat order
    std::vector<int> takenOver;   // players whose client is gone: they stand up when their hand is over
    std::unique_ptr<TRVTableGame> game;  // the running game; null while none runs
};
