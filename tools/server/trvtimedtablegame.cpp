/*
 * Plays a game without cards: Begin draws an end time, Update settles the stakes once it is
 * reached, and the room learns from Update's result that the game is over. Chips and random
 * numbers go through the host.
 */
#include "trvtimedtablegame.h"

#include <algorithm>

#include "trvtablegamehost.h"

namespace {

constexpr int MIN_STAKE = 10;
constexpr int MAX_STAKE = 100;

}  // namespace

// Bounds given the wrong way round collapse to the first: 3000 and 1000 give exactly 3000 ms.
TRVTimedTableGame::TRVTimedTableGame(TRVTableGameHost& gameHost, int shortestMs, int longestMs)
    : host(gameHost), minMs(std::max(0, shortestMs)), maxMs(std::max(shortestMs, longestMs))
{
}

void TRVTimedTableGame::Begin(int, const std::vector<TOVId>& list, int64_t nowMs)
{
    players = list;
    // The + 1 makes maxMs itself reachable.
    endAtMs = nowMs + minMs + host.Random(maxMs - minMs + 1);
    over = 0;
}

int TRVTimedTableGame::OnPacket(const TOVId&, uint32_t, const uint8_t*, int, int64_t) { return 0; }

void TRVTimedTableGame::OnPlayerLeft(const TOVId& player, int64_t)
{
    players.erase(std::remove(players.begin(), players.end(), player), players.end());
    // One player left alone wins nothing: the game is over at once.
    if (players.size() < 2) over = 1;
}

int TRVTimedTableGame::Update(int64_t nowMs)
{
    // Checking over first keeps Settle from running twice, or after a game ended by leaving.
    if (!over && nowMs >= endAtMs) {
        Settle();
        over = 1;
    }
    return over;
}

void TRVTimedTableGame::Settle()
{
    if (players.size() < 2) return;
    for (const TOVId& p : players) host.CountGamePlayed(p);
    size_t winner = static_cast<size_t>(host.Random(static_cast<int>(players.size())));
    int pot = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        if (i == winner) continue;
        // Nobody loses more than the chips they have.
        int stake = MIN_STAKE + host.Random(MAX_STAKE - MIN_STAKE + 1);
        // A drawn stake of 70 from a player with 40 chips becomes 40.
        stake = std::min(stake, std::max(0, host.GetChips(players[i])));
        if (stake == 0) continue;
        host.AddChips(players[i], -stake);
        pot += stake;
    }
    if (pot) host.AddChips(players[winner], pot);
}
