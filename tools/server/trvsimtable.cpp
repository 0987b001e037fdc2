/*
 * Answers who sits where at one table by scanning its four seats, in which -1 marks an empty one.
 */
#include "trvsimtable.h"

#include <algorithm>

#include "trvtablegame.h"

TRVSimTable::TRVSimTable()
{
    for (int& s : seats) s = -1;
}

// Defined here, where TRVTableGame is a complete type, as the unique_ptr needs to delete it.
TRVSimTable::~TRVSimTable() = default;

int TRVSimTable::UserCount() const
{
    int n = 0;
    for (int s : seats) n += s >= 0;
    return n;
}

int TRVSimTable::FreeSeat(int preferred) const
{
    if (preferred >= 0 && preferred < SEATS && seats[preferred] < 0) return preferred;
    for (int i = 0; i < SEATS; ++i)
        if (seats[i] < 0) return i;
    return -1;
}

// Needs a real user index: -1 would match the first empty seat.
int TRVSimTable::SeatOf(int user) const
{
    for (int i = 0; i < SEATS; ++i)
        if (seats[i] == user) return i;
    return -1;
}

int TRVSimTable::FirstUser() const
{
    for (int s : seats)
        if (s >= 0) return s;
    return -1;
}

int TRVSimTable::IsPlaying(int user) const
{
    return game && std::find(players.begin(), players.end(), user) != players.end();
}
