/*
 * Tracks who must act and what each player pays in one betting round. Start, Act and Remove end in
 * Advance, which moves pos to the next player who still owes an action; the round is over once pos
 * has run past the last seat. Act and Cost both pass the action through Offered, so the price
 * quoted matches the one booked.
 */
#include "trvbettinground.h"

#include "trvpktids.h"

void TRVBettingRound::Start(const std::vector<int>& players, int stepSize, int32_t openLevel)
{
    seats.clear();
    for (int p : players) seats.push_back(Seat{p, 0, 0, 0});
    step = stepSize;
    level = openLevel;
    opened = 0;
    firstPass = 1;
    raiseClosed = 0;
    pos = 0;
    Advance();
}

int TRVBettingRound::Current() const
{
    return pos < static_cast<int>(seats.size()) ? seats[pos].player : -1;
}

int32_t TRVBettingRound::Offered(int32_t action) const
{
    if (action == ACTION_RAISE && !firstPass) action = ACTION_CALL;
    if (action == ACTION_BET || action == ACTION_CALL) action = opened ? ACTION_CALL : ACTION_BET;
    if (action != ACTION_BET && action != ACTION_RAISE && action != ACTION_CALL) action = ACTION_FOLD;
    return action;
}

int TRVBettingRound::Cost(int32_t action) const
{
    if (Current() < 0) return 0;
    action = Offered(action);
    if (action == ACTION_FOLD) return 0;
    return level + (action == ACTION_RAISE ? step : 0) - seats[pos].matched;
}

int32_t TRVBettingRound::Act(int32_t action, int* paid)
{
    *paid = 0;
    if (Current() < 0) return 0;
    Seat& s = seats[pos];
    action = Offered(action);
    if (action == ACTION_RAISE) level += step;
    if (action == ACTION_FOLD) {
        s.out = 1;
    } else {
        *paid = level - s.matched;
        s.matched = level;
        opened = 1;
    }
    s.acted = 1;
    ++pos;
    Advance();
    return action;
}

void TRVBettingRound::Remove(int player)
{
    for (Seat& s : seats)
        if (s.player == player) s.out = 1;
    Advance();
}

int TRVBettingRound::TakeRaiseClosed()
{
    int r = raiseClosed;
    raiseClosed = 0;
    return r;
}

void TRVBettingRound::Advance()
{
    int n = static_cast<int>(seats.size());
    auto due = [this](const Seat& s) { return !s.out && (firstPass ? !s.acted : s.matched < level); };
    while (pos < n && !due(seats[pos])) ++pos;
    if (pos < n || !firstPass) return;
    // The first pass is over: whoever is below the level calls or folds now.
    firstPass = 0;
    // One more pass is enough, since no raise is offered in it and the level stands still. If A
    // bets 10 and B raises by 5, B pays 15, and A is due again with 10 matched and 5 to pay.
    pos = 0;
    while (pos < n && !due(seats[pos])) ++pos;
    raiseClosed = pos < n;
}
