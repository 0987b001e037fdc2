#pragma once
#include <cstdint>
#include <vector>

// One betting round among the players still in the hand. The round opens at
// the level the hand has reached; on its first pass every player acts once: the first (while
// nobody has opened) may Bet or Raise, later ones Call or Raise, each paying
// the whole level; a Raise lifts the level by one step. When the first pass
// leaves players below the level, the raise closes and each of them, in
// order, calls the difference or folds. Then the round is over.
class TRVBettingRound {
public:
    // players: indexes in acting order; step: the phase's bet step;
    // openLevel: what a Bet or first-pass Call pays.
    void Start(const std::vector<int>& players, int step, int32_t openLevel);

    // The index of the player to act, or -1 when the round is over.
    int Current() const;
    // MENU_BET while nobody has opened, else MENU_CALL.
    int32_t Mode() const { return opened ? 1 : 0; }
    int IsFirstPass() const { return firstPass; }
    int32_t GetLevel() const { return level; }

    // Books the current player's action and moves on. An action the menu did
    // not offer is taken as the offered one it stands closest to: Bet and Call
    // pay the level alike, a Raise after the first pass is a Call, anything
    // unknown a Fold. Returns the action booked; *paid gets the chips paid.
    int32_t Act(int32_t action, int* paid);
    // The chips the current player would pay for the action (0 for a fold).
    int Cost(int32_t action) const;
    // Takes a player out (it folded, or left) wherever the round stands.
    void Remove(int player);
    // Set once by the action that ended the first pass with players to call.
    int TakeRaiseClosed();

private:
    struct Seat {
        int player;
        int matched;
        int acted;
        int out;
    };
    void Advance();
    // The offered action an action stands for, as Act books it.
    int32_t Offered(int32_t action) const;

    std::vector<Seat> seats;
    int step = 0;
    int32_t level = 0;
    int opened = 0;
    int firstPass = 1;
    int raiseClosed = 0;
    int pos = 0;
};
