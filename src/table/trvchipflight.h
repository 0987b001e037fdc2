#pragma once
#include <cstdint>

#include "tovpoint.h"
#include "trvtween.h"

class TRVChipList;
class TRVChipSet;

// What TRVChipFlight::Update reports, as bits.
inline constexpr int32_t CHIP_FLIGHT_LANDED = 1;  // the flight ended this tick; its chips lie in the pile
inline constexpr int32_t CHIP_FLIGHT_SOUND_DUE = 2;  // the bet's chip sound (sound 0) is to be played now

// The flight of a bet's chips from a seat into the pot pile: the layout set holds the
// landing places, the flight set the current positions. The chips fly for 400 ms;
// the chip sound is due 300 ms after the start (or on landing, if a long tick passed
// both), once per flight. The flight plays nothing itself.
class TRVChipFlight {
public:
    static inline constexpr int FLIGHT_MS = 400;
    static inline constexpr int SOUND_MS = 300;

    // Null when allocation fails.
    static TRVChipFlight* Create();
    ~TRVChipFlight();
    TRVChipFlight(const TRVChipFlight&) = delete;
    TRVChipFlight& operator=(const TRVChipFlight&) = delete;

    // Lays out the amount's chips and starts the flight and the sound timer from the
    // seat's chip point (seat 0's for a seat outside 0..3).
    void Start(int amount, int seat, int32_t* seed);
    // Fills the layout set for the amount: a greedy breakdown (no small chips above
    // 10000, at most two 1000s and two 10000s; none for an amount below 0), each chip
    // at a random landing place, x then y drawn from the seed, in slot order. 0.
    int LayoutPotChips(int amount, int32_t* seed);
    // Lays the amount out and puts it straight into the pile, without a flight.
    void LayPot(int amount, int32_t* seed, TRVChipList& pile);
    // One tick of a running flight: moves the chips along the eased path; on the tick
    // the flight ends it appends the landed chips to the pile and resets both sets.
    // CHIP_FLIGHT_ bits; 0 while no flight runs.
    int Update(TRVChipList& pile);
    int IsActive() const { return active; }

    const TRVChipSet& GetLayoutSet() const { return *layout; }
    const TRVChipSet& GetFlightSet() const { return *flight; }
    // Where a seat's chips start (the winner's point when the pot moves); seat 0's
    // point for a seat outside 0..3.
    static TOVPoint SeatChipPoint(int seat);

private:
    // Appends the layout set's pieces in use to the pile and resets the set.
    void Land(TRVChipList& pile);
    TRVChipFlight() = default;

    TRVChipSet* layout = nullptr;
    TRVChipSet* flight = nullptr;
    TRVTween flightTween;
    TRVTween soundTween;
    int32_t active = 0;
    int32_t soundPending = 0;
    TOVPoint from;
};
